/*
 * Shows the program's HTML help in one top-level text browser that every caller shares: instance()
 * builds it on first use and never deletes it. showContext chooses the advanced or the main help
 * file for a context and passes it to showFile. showFile loads the HTML, appends the field tables,
 * shows the page and scrolls to the context's anchor or to the contents. The search line floats in
 * a margin above the viewport and is placed again on each resize. The free functions connect a
 * dialog's Help button and the F1 key to showContext.
 */
#include "app/qt/help_window.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

#include "i18n/menu_texts.h"
#include "forms/help_topics.h"
#include "i18n/text_table.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "platform/qt/message_box.h"
#include "views/form_index.h"

namespace dlu {

HelpWindow& HelpWindow::instance() {
    // The window is created on the heap and never deleted, so it outlives every dialog that opens
    // it. Having no parent, it is a window of its own.
    static HelpWindow* window = new HelpWindow();
    return *window;
}

HelpWindow::HelpWindow() : QTextBrowser(nullptr) {
    setWindowFlag(Qt::Window);
    // Links are not handed to the desktop; the browser deals with them itself.
    setOpenExternalLinks(false);
    search_ = new QLineEdit(this);
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::returnPressed, this, [this] { findNext(search_->text()); });
    // The search box is a plain child of the browser, not part of a layout, so the viewport starts
    // below it with a 4-pixel gap.
    setViewportMargins(0, search_->sizeHint().height() + 4, 0, 0);
    resize(640, 560);
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    const int frame = frameWidth();
    // The box spans the top inside the frame, 2 pixels in from each edge, and sits in the margin
    // that the constructor reserved.
    search_->setGeometry(frame + 2, frame + 2, width() - 2 * frame - 4, search_->sizeHint().height());
}

bool HelpWindow::findNext(const QString& words) {
    // Blank or all-space input returns false and leaves the cursor where it is.
    if (words.trimmed().isEmpty()) return false;
    if (find(words)) return true;
    // After no match from the cursor onward, the search starts once more from the top. A word
    // found only above the cursor is still found, and a word found nowhere returns false.
    moveCursor(QTextCursor::Start);
    return find(words);
}

bool HelpWindow::showFile(const QString& path, const QString& anchor) {
    QFile file(path);
    // An unreadable file returns false and leaves the window as it was; showContext then tries the
    // main file.
    if (!file.open(QIODevice::ReadOnly)) return false;
    QString html = QString::fromUtf8(file.readAll());
    // Each window's topic ends with the table of its fields, for the image's
    // model and in the chosen language, anchored by the fields' contexts;
    // what each field does comes from the descriptions beside the main help.
    QFile described(QString::fromStdString(
        fieldDescriptionsPath(CTextTable::instance().mainHelpPath()).string()));
    // When the descriptions file cannot be opened, the field tables are still built, with empty
    // descriptions.
    const FieldDescriptions descriptions =
        described.open(QIODevice::ReadOnly) ? parseFieldDescriptions(described.readAll().toStdString())
                                            : FieldDescriptions{};
    html = QString::fromStdString(withFieldTables(html.toStdString(), registeredForms(),
                                                  CRadioData::instance(), descriptions));
    search_->setPlaceholderText(displayText(kOwnHelpSearch));
    setSearchPaths({QFileInfo(path).absolutePath()});
    setHtml(html);
    // An anchor counts only when the page holds it as a name or id attribute. Otherwise the page
    // opens at its "contents" anchor and the topic reads empty.
    const bool known = !anchor.isEmpty() && (html.contains("name=\"" + anchor + "\"") ||
                                             html.contains("id=\"" + anchor + "\""));
    if (known) {
        scrollToAnchor(anchor);
        topic_ = anchor;
    } else {
        scrollToAnchor(QStringLiteral("contents"));
        topic_.clear();
    }
    // A page without a title gives the window a fixed title.
    setWindowTitle(documentTitle().isEmpty() ? QStringLiteral("DLU-310R") : documentTitle());
    // The window is shown, raised and activated on every call, including when it is already open.
    show();
    raise();
    activateWindow();
    return true;
}

void HelpWindow::showContext(int context) {
    const CTextTable& table = CTextTable::instance();
    // The advanced file is tried first with the context's number as anchor. If it cannot be
    // opened, control falls through to the main file with the same anchor. HelpFile::None shows
    // nothing.
    switch (helpFileForContext(context)) {
        case HelpFile::None:
            return;
        case HelpFile::Advanced:
            if (showFile(QString::fromStdString(table.advancedHelpPath().string()),
                         QString::number(context)))
                return;
            break;
        case HelpFile::Main:
            break;
    }
    showFile(QString::fromStdString(table.mainHelpPath().string()), QString::number(context));
}

void HelpWindow::showContents() {
    showFile(QString::fromStdString(CTextTable::instance().mainHelpPath().string()), {});
}

void HelpWindow::closeHelp() {
    hide();
}

void addHelpKey(QWidget* widget, int context) {
    auto* key = new QShortcut(QKeySequence::HelpContents, widget);
    // The key works while the focus is anywhere inside the widget, not only on the widget itself.
    key->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(key, &QShortcut::activated, widget,
                     [context] { HelpWindow::instance().showContext(context); });
}

QIcon helpIcon(const QWidget* widget) {
    // The first of the two theme names that the theme holds wins.
    for (const char* name : {"help-contents", "help-browser"})
        if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    // The style's own help button icon, a life belt, reads as a missing
    // image at button size; its question mark does not.
    return widget->style()->standardIcon(QStyle::SP_TitleBarContextHelpButton, nullptr, widget);
}

void addHelpButton(QDialog* dialog, QDialogButtonBox* buttons, int context) {
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setText(displayText(kTextHelp));
    help->setIcon(helpIcon(help));
    // Not auto-default, so Enter in the dialog does not open the help.
    help->setAutoDefault(false);
    QObject::connect(help, &QPushButton::clicked, dialog,
                     [context] { HelpWindow::instance().showContext(context); });
    addHelpKey(dialog, context);
    // Modal to its owner only, so that the help window it opens takes input.
    dialog->setWindowModality(Qt::WindowModal);
}

// The context function runs at each press or key, not when the button is made. The shortcut is
// built here because addHelpKey takes a fixed number.
void addHelpButton(QDialog* dialog, QDialogButtonBox* buttons, std::function<int()> context) {
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setText(displayText(kTextHelp));
    help->setIcon(helpIcon(help));
    help->setAutoDefault(false);
    // The button never takes the focus, so the control whose context is asked for keeps it.
    help->setFocusPolicy(Qt::NoFocus);
    auto show = [context] { HelpWindow::instance().showContext(context()); };
    QObject::connect(help, &QPushButton::clicked, dialog, show);
    auto* key = new QShortcut(QKeySequence::HelpContents, dialog);
    key->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(key, &QShortcut::activated, dialog, show);
    dialog->setWindowModality(Qt::WindowModal);
}

}  // namespace dlu
