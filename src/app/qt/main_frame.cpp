/*
 * Runs the main window. Commands from the menus, the toolbar, the accelerators and the tree bar
 * all pass through runCommand, which either calls a handler from commands_ or opens, or brings
 * forward, the single editing window that windowKinds_ makes for that ID. After each handled
 * command other than Undo and Redo, the image is recorded as an undo step named after its menu
 * entry. The menu bar is rebuilt from scratch whenever windows, the language or the model change,
 * and the extra entries are placed by finding marker command IDs in each popup. A replaced image
 * closes the windows with edits refused and reopens the channel window.
 */
#include "app/qt/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <ctime>

#include "app/app_settings.h"
#include "app/qt/about_dialog.h"
#include "app/qt/com_port_dialog.h"
#include "app/qt/flash_dialogs.h"
#include "app/qt/compare_dialog.h"
#include "app/qt/fleet_write_dialog.h"
#include "app/qt/help_window.h"
#include "app/qt/language_dialog.h"
#include "app/qt/memory_map_dialog.h"
#include "app/qt/message_dialogs.h"
#include "app/qt/open_file_dialog.h"
#include "app/qt/password_dialogs.h"
#include "app/qt/printout_dialog.h"
#include "app/qt/product_info_dialog.h"
#include "app/qt/transceiver_info_dialog.h"
#include "app/qt/test_mode_dialog.h"
#include "app/qt/transfer_dialog.h"
#include "app/qt/tuning_data_dialog.h"
#include "exchange/channel_csv.h"
#include "forms/qt/form_window.h"
#include "i18n/language_files.h"
#include "i18n/language_choice.h"
#include "i18n/menu_texts.h"
#include "i18n/text_table.h"
#include "link/radio_link.h"
#include "link/radio_passwords.h"
#include "link/radio_transfer.h"
#include "link/transceiver_info.h"
#include "model/code_page.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "model/text_source.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt/message_box.h"
#include "platform/qt_file_locks.h"
#include "system/settings_store.h"
#include "views/channel/channel_info_view.h"
#include "views/service/service_forms.h"
#include "views/settings/embedded_message_view.h"
#include "views/settings/opt_features_view.h"

namespace dlu {

namespace {

// A quiet pattern of the program's own behind the editing windows: fine
// diagonal lines on a grey-blue ground, tiled from the top-left corner.
QPixmap backgroundTile() {
    // 150 is a multiple of the 10-pixel spacing, so the lines meet at the tile's edges when it
    // repeats.
    QPixmap tile(150, 150);
    tile.fill(QColor(0x5b, 0x6e, 0x84));
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x66, 0x7a, 0x91), 1));
    // Each line runs from the bottom edge up and to the right at 45 degrees. Starting at -150 also
    // draws the lines that begin left of the tile and cover its lower-left corner.
    for (int i = -150; i < 150; i += 10) p.drawLine(i, 150, i + 150, 0);
    return tile;
}

// The file commands' questions and file dialogs, shown over the main frame.
class FrameFileUi : public FileCommandsUi {
  public:
    explicit FrameFileUi(CMainFrame& frame) : frame_(frame) {}
    int ask(const Message& m) override { return showMessage(&frame_, m); }
    std::optional<std::string> chooseOpenFile(const std::string& folder) override {
        // When fileDialogHook is set, it answers instead of the dialog; its first argument is
        // false for open and true for save.
        if (frame_.fileDialogHook) return frame_.fileDialogHook(false, folder, {});
        return OpenFileDialog::choose(&frame_, frame_.fileInfo(), folder);
    }
    std::optional<std::string> chooseSaveFile(const std::string& folder,
                                              const std::string& name) override {
        if (frame_.fileDialogHook) return frame_.fileDialogHook(true, folder, name);
        return OpenFileDialog::chooseSave(&frame_, folder, name);
    }
    void commitPendingEdit() override {
        // Clearing the focus makes a field that commits on losing focus commit its text now.
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    }
    void closeAllWindows() override { frame_.closeAllWindows(); }
    void resetWindows() override { frame_.resetWindows(); }
    void updateTitle() override { frame_.updateTitle(); }

  private:
    CMainFrame& frame_;
};

// "name (*.ext)|*.ext||" as the file dialog takes it: "name (*.ext)", one
// filter per pair, separated by ";;".
QString dialogFilter(const std::string& filter) {
    // Parts at even indices are the names and the next parts their patterns. Only the names are
    // kept, since each already holds its pattern. Example: "Data (*.dat)|*.dat|CSV
    // (*.csv)|*.csv||" splits into 6 parts and gives "Data (*.dat);;CSV (*.csv)"; the empty fifth
    // part is skipped.
    QStringList names;
    const QStringList parts = displayText(filter).split('|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty()) names << parts[i];
    return names.join(QStringLiteral(";;"));
}

// The export and import file dialog. `check` runs before a name is
// accepted; false keeps the dialog open.
class ExchangeFileDialog : public QFileDialog {
  public:
    ExchangeFileDialog(QWidget* parent, const FileDialogRequest& request, const std::string& folder,
                       std::function<bool(const std::string&)> check)
        : QFileDialog(parent), check_(std::move(check)) {
        setOption(QFileDialog::DontUseNativeDialog);  // the check runs inside the dialog
        setWindowTitle(displayText(request.captionText));
        setLabelText(QFileDialog::Accept, displayText(request.confirmText));
        setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        setNameFilter(dialogFilter(request.filter));
        QString suffix = QString::fromStdString(request.defaultExtension);
        // The suffix is stored without its leading dot, the form setDefaultSuffix takes.
        if (suffix.startsWith('.')) suffix.remove(0, 1);
        setDefaultSuffix(suffix);
        // A name typed without its extension gets that of the chosen file type.
        connect(this, &QFileDialog::filterSelected, this, [this, suffix](const QString& filter) {
            // Any filter that names *.csv gets csv; every other filter goes back to the request's
            // own suffix.
            setDefaultSuffix(filter.contains(QStringLiteral("*.csv")) ? QStringLiteral("csv")
                                                                      : suffix);
        });
        setDirectory(QString::fromStdString(folder));
        // Without a default name text, the name field stays empty.
        if (request.defaultNameText) selectFile(displayText(request.defaultNameText));
    }
    void accept() override {
        const QStringList files = selectedFiles();
        // The check runs only for a chosen file. A folder goes straight to the base class, and a
        // failed check returns here, so the dialog stays open.
        if (check_ && !files.isEmpty() && !QFileInfo(files.first()).isDir() &&
            !check_(files.first().toStdString()))
            return;
        QFileDialog::accept();
    }

  private:
    std::function<bool(const std::string&)> check_;
};

}  // namespace

namespace {
// The Printout List's choice for a new image: the model and the embedded
// message in the header.
print::Selection headerSelection(const CRadioData& data) {
    print::Selection sel;
    sel.set(print::Section::Model);
    sel.set(print::Section::Message);
    // Zones span 1 to the image's zone count and systems 1 to kSystemCount; only the model and
    // message sections are set.
    sel.zones = {1, data.zoneCount()};
    sel.systems = {1, print::kSystemCount};
    return sel;
}
}  // namespace

CMainFrame::CMainFrame(CRadioData& data, SettingsStore& settings, AppState& state, QWidget* parent)
    : QMainWindow(parent), data_(data), settings_(settings), state_(state), printSelection_(headerSelection(data)) {
    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QBrush(backgroundTile()));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    // The menus depend on the active window, through the advanced help entry and the Window list's
    // check mark, so each activation rebuilds them.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { rebuildMenus(); });

    portLabel_ = new QLabel(this);
    statusBar()->addWidget(portLabel_);
    transferLabel_ = new QLabel(this);
    transferLabel_->setContentsMargins(12, 0, 0, 0);  // apart from the port
    statusBar()->addWidget(transferLabel_);

    idleTimer_ = new QTimer(this);
    connect(idleTimer_, &QTimer::timeout, this, &CMainFrame::updateStatus);
    // Once a second the port label and the modified mark are refreshed, which also catches changes
    // made outside any command.
    idleTimer_->start(1000);

    fileInfo_ = std::make_unique<CFileInfo>(data_, systemFileSystem());
    // The first edit's undo goes back to the image the program started with.
    history_.reset(data_);
    fileInfo_->setFolder(state_.dataFolder);
    fileInfo_->setFileName(state_.fileName);
    fileInfo_->setFileLocks(&qtFileLocks());
    fileUi_ = std::make_unique<FrameFileUi>(*this);
    // fileCommands_ takes references to *fileInfo_ and *fileUi_, so both must exist first and
    // outlive it.
    fileCommands_ = std::make_unique<FileCommands>(data_, *fileInfo_, *fileUi_);
    recent_ = std::make_unique<RecentFiles>(settings_);
    // The File popup lists the recent files, so any change to the list rebuilds the menus.
    recent_->changed = [this] { rebuildMenus(); };
    fileCommands_->setRecentFiles(recent_.get());
    // closeEvent asks this first; a false answer keeps the window open.
    confirmClose = [this] { return fileCommands_->confirmClose(); };

    // The commands must be installed before the menus are built, because fillMenu enables an entry
    // only when commandAvailable finds its ID in commands_ or windowKinds_.
    installWindowCommands();
    installFileCommands();
    installDialogCommands();
    installAccelerators();
    buildToolBar();
    buildTreeBar();
    rebuildMenus();
    updateStatus();
    updateTitle();
}

CMainFrame::~CMainFrame() {
    // The editing windows go first, while the frame is whole: a field that
    // commits as it loses the focus reaches a frame that can still take the
    // edit. What is left goes with the frame; its signals must not reach a
    // frame that is half destroyed.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) delete sub;
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
    // Any entries still left in the map are dropped along with the windows.
    openWindows_.clear();
}

void CMainFrame::addCommand(int id, Handler handler) {
    // Registering the same ID again replaces the earlier handler; addForm checks hasCommand so
    // that a form does not displace one.
    commands_[id] = std::move(handler);
}

void CMainFrame::runCommand(int id) {
    // A handler wins over a window kind registered under the same ID.
    auto it = commands_.find(id);
    if (it != commands_.end()) {
        it->second();
        // A dialog or a window's command may have edited the image.
        if (id != kCmdUndo && id != kCmdRedo) recordStep(commandStepName(id));
        return;
    }
    auto kind = windowKinds_.find(id);
    if (kind == windowKinds_.end()) return;
    // Each window kind has at most one open window; running its command again brings that window
    // forward.
    if (QMdiSubWindow* open = findWindow(id)) {
        mdi_->setActiveSubWindow(open);
        return;
    }
    QWidget* view = kind->second(*this, data_);
    // A factory may return null, and then nothing opens.
    if (!view) return;
    QMdiSubWindow* sub = mdi_->addSubWindow(view);
    // The sub-window deletes itself on close, and its destroyed signal removes it from
    // openWindows_.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    openWindows_[id] = sub;
    // A closed window is deleted later; by then the command may have opened
    // its successor, which must stay registered.
    connect(sub, &QObject::destroyed, this, [this, id, sub] {
        auto it = openWindows_.find(id);
        // The entry is erased only while it still points at this sub-window, not at a successor
        // opened under the same ID.
        if (it != openWindows_.end() && it->second == sub) openWindows_.erase(it);
        rebuildMenus();
    });
    sub->show();
    // The window opens at the size its contents ask for, and grows again when
    // they refit (a font or a new grid), as far as the area allows.
    view->installEventFilter(this);
    // On opening, the window is sized whatever its current size.
    fitSubWindow(sub, true);
    rebuildMenus();
}

void CMainFrame::fitSubWindow(QMdiSubWindow* sub, bool opening) {
    QWidget* view = sub ? sub->widget() : nullptr;
    // A maximized or minimized window keeps its size.
    if (!view || sub->isMaximized() || sub->isMinimized()) return;
    const QSize least = view->minimumSizeHint();
    // After opening, a refit happens only once the view has become smaller than its minimum size
    // hint.
    if (!opening && view->width() >= least.width() && view->height() >= least.height()) return;
    const QSize wanted = sub->sizeHint().expandedTo(sub->minimumSizeHint());
    const QSize area = mdi_->viewport()->size();
    // The new size is the sub-window's hint, capped at the viewport and never below the current
    // size, so a refit only grows it. Example: hint 500x400, area 800x300, current 300x200 gives
    // 500x300.
    sub->resize(wanted.boundedTo(area).expandedTo(sub->size()));
    // A window placed beside the others is moved back into the area rather
    // than left reaching past its edge.
    const QRect r = sub->geometry();
    // The window is moved so that it ends inside the area, but never to a negative position when
    // it is larger than the area. Example: area width 800, window width 500 at x 600 moves to x
    // 300.
    sub->move(std::max(0, std::min(r.x(), area.width() - r.width())),
              std::max(0, std::min(r.y(), area.height() - r.height())));
}

void CMainFrame::addWindowKind(int commandId, WindowFactory factory) {
    windowKinds_[commandId] = std::move(factory);
}

void CMainFrame::addForm(const FormRegistration& form) {
    forms_.push_back(form);
    const FormDefinition* definition = form.form;
    const int command = form.command;
    // The factory keeps the definition pointer, so the FormDefinition must stay alive as long as
    // windows can be opened from it.
    addWindowKind(command, [definition, command](WindowHost& host, CRadioData& data) -> QWidget* {
        return new CFormWindow(*definition, data, &host, command);
    });
    for (int c : definition->commands) {
        // The first form to list a command installs the handler. Later forms that list it are
        // reached through forms_ inside that same handler.
        if (hasCommand(c)) continue;
        addCommand(c, [this, c] {
            auto answers = [c](const FormRegistration& r) {
                return std::find(r.form->commands.begin(), r.form->commands.end(), c) !=
                       r.form->commands.end();
            };
            // The command first goes to the active window's form if that form lists it and
            // runCommand accepts it.
            QMdiSubWindow* active = mdi_->activeSubWindow();
            for (const FormRegistration& r : forms_)
                if (answers(r) && findWindow(r.command) && findWindow(r.command) == active)
                    if (FormBinder* f = findForm(r.command); f && f->runCommand(c)) return;
            // Otherwise it goes to the first registered form that lists it and has an open window,
            // and that result is not checked. With no such window open, the command does nothing.
            for (const FormRegistration& r : forms_)
                if (answers(r))
                    if (FormBinder* f = findForm(r.command)) {
                        f->runCommand(c);
                        return;
                    }
        });
    }
}

FormBinder* CMainFrame::findForm(int command) {
    QMdiSubWindow* sub = findWindow(command);
    // Null when the window is not open or holds no form window.
    auto* w = sub ? qobject_cast<CFormWindow*>(sub->widget()) : nullptr;
    return w ? &w->binder() : nullptr;
}

void CMainFrame::imageChanged(const ImageChange& change, const FormBinder* from) {
    // Every form window except the one that made the change hears of it; a null source reaches
    // them all.
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* w = qobject_cast<CFormWindow*>(sub->widget()); w && &w->binder() != from)
            w->imageChanged(change);
}

QMdiSubWindow* CMainFrame::findWindow(int commandId) const {
    auto it = openWindows_.find(commandId);
    // A window that was closed but not yet deleted is no longer open.
    return it == openWindows_.end() || it->second->isHidden() ? nullptr : it->second;
}

void CMainFrame::closeAllWindows() {
    // closingAll_ is true only while closeAllSubWindows runs.
    closingAll_ = true;
    mdi_->closeAllSubWindows();
    closingAll_ = false;
}


// A printout to a file takes the data file's name: "fleet.dat" prints to
// "fleet.pdf" in the same folder.
QString CMainFrame::printFileName() const {
    std::string name = fileInfo_ ? fileInfo_->fileName() : std::string();
    // Only the last extension is removed, and only when the dot is not the first character, so
    // ".dat" keeps its name.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    // An empty name, or the raw untitled text, prints under the decoded untitled text.
    const QString base = name.empty() || name == tx(kTextUntitled)
                             ? QString::fromStdString(decodeCodePage(tx(kTextUntitled)))
                             : QString::fromStdString(name);
    const std::string folder = fileInfo_ ? fileInfo_->folder() : std::string();
    return QString::fromStdString(folder) + base + QStringLiteral(".pdf");
}

QPrinter& CMainFrame::printer() {
    // Created on first use and kept, so the printer settings of one printout carry over to the
    // next.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void CMainFrame::resetWindows() {
    reopenWindows();
    history_.reset(data_);  // the edits were made to the old image
    updateUndoEntries();
}

void CMainFrame::reopenWindows() {
    // The printout choice goes back to the header sections, with the zone range sized to the new
    // image.
    printSelection_ = headerSelection(data_);
    // The image has just been replaced: what the closing windows commit on
    // losing the focus belongs to the old image and must not reach the new one.
    const bool refused = data_.refusesEdits();
    data_.setRefuseEdits(true);
    closeAllWindows();
    // The earlier refuse state is restored afterwards, so a caller that already refused edits
    // keeps refusing them.
    data_.setRefuseEdits(refused);
    clearChannelCopyBuffer();  // rows of the old image must not reach the new one
    clearTestFrequencyCopyBuffer();
    updateTitle();
    // The Edit menu and the tree follow the model of the new image.
    rebuildMenus();
    // A hidden tree is not rebuilt now; the tree view command rebuilds it when it is shown.
    if (treeDock_->isVisible()) rebuildTree();
    // Runs from the event loop after the current command has returned.
    QTimer::singleShot(0, this, [this] { runCommand(kCmdChannelInfo); });
}

void CMainFrame::editCommitted(const FormBinder& form, int item) {
    QMdiSubWindow* sub = findWindow(form.command());
    const std::string window =
        sub ? sub->widget()->windowTitle().trimmed().toStdString() : std::string();
    const std::string caption = form.itemCaption(item);
    // The step takes the field's caption and the window's title, joined by kOwnStepInWindow when
    // both exist, else whichever of the two is not empty.
    std::string name = caption.empty()   ? window
                       : window.empty() ? caption
                                        : fillPlaceholders(tx(kOwnStepInWindow), caption, window);
    recordStep(name);
}

std::string CMainFrame::commandStepName(int command) const {
    // The command as its menu entry names it, else the active window.
    std::function<QString(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->menu()) {
                if (QString t = find(a->menu()->actions()); !t.isEmpty()) return t;
            } else if (a->data().toInt() == command && !a->text().isEmpty()) {
                // The text is cut at the tab that precedes the shortcut and loses its '&' marks:
                // "&Save\tCtrl+S" gives "Save".
                return a->text().section('\t', 0, 0).remove('&');
            }
        }
        return QString();
    };
    QString name = find(menuBar()->actions());
    // With no such menu entry, the active window's title names the step.
    if (name.isEmpty())
        if (QMdiSubWindow* active = mdi_->activeSubWindow(); active && active->widget())
            name = active->widget()->windowTitle();
    return name.trimmed().toStdString();
}

void CMainFrame::recordStep(const std::string& name) {
    // The undo and redo entries are refreshed only when record returns true.
    if (history_.record(data_, name)) updateUndoEntries();
}

void CMainFrame::updateUndoEntries() {
    auto entry = [](QAction* a, bool can, uint32_t named, uint32_t plain, const std::string& step,
                    const char* keys) {
        // The entries are null between a menu rebuild and addUndoEntries, and stay null when no
        // Edit popup was built.
        if (!a) return;
        a->setEnabled(can);
        // While a step is available the entry reads the named text filled with the step's name,
        // else the plain text. The keys follow after a tab, so the menu shows them in its shortcut
        // column.
        a->setText(displayText(can ? fillPlaceholders(tx(named), step, {}) : tx(plain)) + '\t' +
                   QString::fromLatin1(keys));
    };
    entry(undoEntry_, history_.canUndo(), kOwnUndoStep, kOwnUndoNothing, history_.undoName(),
          "Ctrl+Z");
    entry(redoEntry_, history_.canRedo(), kOwnRedoStep, kOwnRedoNothing, history_.redoName(),
          "Ctrl+Y");
}

void CMainFrame::undo() {
    // What is still being typed is an edit of its own, undone first.
    fileUi_->commitPendingEdit();
    // The identity taken before the step lets afterHistoryStep tell whether the model changed.
    const Identity before = data_.identity();
    if (history_.undo(data_, commandStepName(0))) afterHistoryStep(before);
}

void CMainFrame::redo() {
    fileUi_->commitPendingEdit();
    recordStep(commandStepName(0));  // a new edit since the undo ends the redo
    const Identity before = data_.identity();
    if (history_.redo(data_)) afterHistoryStep(before);
}

void CMainFrame::afterHistoryStep(const Identity& before) {
    // The windows show the image as it is now; the Edit menu and the tree
    // follow a model state the step may have changed. A step that changed
    // the model (Product Information) may change which windows exist and
    // what they show: they open afresh, as after the change itself.
    if (data_.identity() != before)
        reopenWindows();
    else
        refreshAllWindows();
    rebuildMenus();
    if (treeDock_->isVisible()) rebuildTree();
    updateTitle();
}

void CMainFrame::refreshAllWindows() {
    // Replaced with a null source reloads every form window.
    imageChanged({.reason = ImageChange::Replaced}, nullptr);
}

namespace {
// Accelerators work whether or not their menu entry is shown.
struct Accelerator {
    QKeySequence keys;
    int command;
};
const std::vector<Accelerator>& accelerators() {
    // Command IDs paired with keys. Ctrl+0 and Alt+0 are listed again with the keypad modifier so
    // that the number pad's 0 works too, and both Ctrl+Shift+Z and Ctrl+Y redo.
    static const std::vector<Accelerator> table = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), 32797},
        {QKeySequence(Qt::CTRL | Qt::Key_O), 32798},
        {QKeySequence(Qt::CTRL | Qt::Key_S), 32799},
        {QKeySequence(Qt::CTRL | Qt::Key_P), 32801},
        {QKeySequence(Qt::CTRL | Qt::Key_R), 32805},
        {QKeySequence(Qt::CTRL | Qt::Key_W), 32806},
        {QKeySequence(Qt::CTRL | Qt::Key_T), 32807},
        {QKeySequence(Qt::CTRL | Qt::Key_M), 32808},
        {QKeySequence(Qt::CTRL | Qt::Key_0), kCmdTreeView},
        {QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_0)),
         kCmdTreeView},
        {QKeySequence(Qt::ALT | Qt::Key_0), 32836},
        {QKeySequence(QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_0)), 32836},
        {QKeySequence(Qt::CTRL | Qt::Key_C), 32825},
        {QKeySequence(Qt::CTRL | Qt::Key_V), 32826},
        {QKeySequence(Qt::Key_F11), 32834},
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), 32830},
        {QKeySequence(Qt::SHIFT | Qt::Key_F4), 32831},
        {QKeySequence(Qt::SHIFT | Qt::Key_F5), 32832},
        {QKeySequence(Qt::Key_F7), 32873},
        {QKeySequence(Qt::Key_F8), 32874},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), kCmdUndo},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), kCmdRedo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), kCmdRedo},
    };
    return table;
}
}  // namespace

void CMainFrame::installAccelerators() {
    for (const Accelerator& a : accelerators()) {
        auto* action = new QAction(this);
        action->setShortcut(a.keys);
        // Application-wide, so the keys work in any of the program's windows, including the
        // floating tree bar.
        action->setShortcutContext(Qt::ApplicationShortcut);
        connect(action, &QAction::triggered, this, [this, id = a.command] { runCommand(id); });
        // The actions belong to the frame, not to a menu, so rebuilding the menus never removes
        // them.
        addAction(action);
    }
}

bool CMainFrame::commandAvailable(int id) const {
    // The advanced help belongs to the advanced settings window while it is active.
    if (id == kCmdAdvancedHelp)
        return mdi_ && findWindow(kCmdAdvancedSettings) &&
               mdi_->activeSubWindow() == findWindow(kCmdAdvancedSettings);
    // Every other ID counts when it has a handler or a window kind, or is one of the listed window
    // commands.
    return commands_.count(id) || windowKinds_.count(id) || (id >= 57649 && id <= 57652) ||
           id == 59392 || id == 59393 || id == 32782 || id == kCmdTreeView || id == 32836;
}

void CMainFrame::fillMenu(QMenu* menu, const std::vector<MenuItem>& items) {
    menu->installEventFilter(this);  // F1 on a highlighted entry opens its topic
    for (const MenuItem& item : items) {
        switch (item.kind) {
            case MenuItem::Kind::Separator:
                menu->addSeparator();
                break;
            case MenuItem::Kind::Popup:
                fillMenu(menu->addMenu(displayText(item.text)), item.items);
                break;
            case MenuItem::Kind::Command: {
                QAction* a = menu->addAction(displayText(item.text));
                a->setData(item.commandId);
                // The enabled state is set only here, so it changes only when the menus are
                // rebuilt.
                a->setEnabled(commandAvailable(item.commandId));
                if (item.commandId == kCmdTreeView) {
                    a->setCheckable(true);
                    // The tree view entry is checked while the tree bar shows; the null check
                    // covers a rebuild before the tree bar exists.
                    a->setChecked(treeDock_ && treeDock_->isVisible());
                }
                connect(a, &QAction::triggered, this,
                        [this, id = item.commandId] { runCommand(id); });
                break;
            }
        }
    }
}

namespace {
// The Window popup ends with the open editing windows, numbered &1..&9 as
// the platform's window lists are, the active one checked.
void addOpenWindowEntries(QMenu* menu, QMdiArea* mdi) {
    const QList<QAction*> entries = menu->actions();
    // Only the popup that holds command 57650, the cascade command, gets the window list.
    if (std::none_of(entries.begin(), entries.end(), [](QAction* a) { return a->data().toInt() == 57650; }))
        return;
    const QList<QMdiSubWindow*> windows = mdi->subWindowList();
    if (windows.isEmpty()) return;
    menu->addSeparator();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* sub = windows[i];
        QString title = sub->windowTitle();
        // A doubled '&' keeps an ampersand in a title from becoming a mnemonic.
        title.replace('&', "&&");
        // Windows past the ninth get their number without a mnemonic: the tenth reads "10 Title".
        QAction* a = menu->addAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(title)
                                           : QStringLiteral("%1 %2").arg(i + 1).arg(title));
        a->setCheckable(true);
        a->setChecked(sub == mdi->activeSubWindow());
        QObject::connect(a, &QAction::triggered, mdi, [mdi, sub] {
            // A minimized window is restored before it is activated.
            if (sub->isMinimized()) sub->showNormal();
            mdi->setActiveSubWindow(sub);
        });
    }
}
}  // namespace

void CMainFrame::rebuildMenus() {
    undoEntry_ = redoEntry_ = nullptr;  // cleared with the menu bar
    MenuOptions options;
    options.editingWindowOpen = mdi_ && !mdi_->subWindowList().isEmpty();
    // The firmware commands show when the state's service flag or the stored Service Commands
    // setting is on.
    options.firmwareCommand = state_.serviceFlag || serviceCommandsSetting();
    options.signalingOption = data_.signalingOption();
    options.twoTone = data_.capabilities().twoToneSignaling;
    menuBar()->clear();
    for (const MenuItem& popup : buildMenuBar(options)) {
        QMenu* menu = menuBar()->addMenu(displayText(popup.text));
        // The Edit popup is the one whose entries the tree bar lists.
        bool isEdit = std::any_of(popup.items.begin(), popup.items.end(),
                                  [](const MenuItem& i) { return i.commandId == kCmdChannelInfo; });
        // Data 1 on the Edit popup's menu action is the tag that rebuildTree looks for.
        menu->menuAction()->setData(isEdit ? 1 : 0);
        fillMenu(menu, popup.items);
        // Each adder looks for its marker command among the popup's entries and leaves other
        // popups alone; the undo entries go only to the Edit popup. Fleet Write is added before
        // the compare entries so that Compare with Radio comes after it.
        addRecentFileEntries(menu);
        addFleetWriteEntry(menu);
        addServiceCommandsEntry(menu);
        addCompareEntries(menu);
        if (isEdit) addUndoEntries(menu);
        addOpenWindowEntries(menu, mdi_);
    }
    // Gives the new undo and redo entries their text and enabled state.
    updateUndoEntries();
}

void CMainFrame::addUndoEntries(QMenu* editMenu) {
    // value(0) is null for an empty menu, and insertAction before null appends.
    QAction* first = editMenu->actions().value(0);
    undoEntry_ = new QAction(editMenu);
    undoEntry_->setData(kCmdUndo);
    connect(undoEntry_, &QAction::triggered, this, [this] { runCommand(kCmdUndo); });
    redoEntry_ = new QAction(editMenu);
    redoEntry_->setData(kCmdRedo);
    connect(redoEntry_, &QAction::triggered, this, [this] { runCommand(kCmdRedo); });
    // Undo, then Redo, then a separator, all above what was the menu's first entry.
    editMenu->insertAction(first, undoEntry_);
    editMenu->insertAction(first, redoEntry_);
    editMenu->insertSeparator(first);
}

void CMainFrame::addFleetWriteEntry(QMenu* menu) {
    // Under Write Data to Radio's menu, as its last entry.
    const QList<QAction*> entries = menu->actions();
    // Only the popup holding 32806, the command that runs runTransfer(1), gets the entry.
    if (std::none_of(entries.begin(), entries.end(), [](QAction* a) { return a->data().toInt() == 32806; }))
        return;
    menu->addSeparator();
    QAction* a = menu->addAction(displayText(kOwnFleetCommand));
    a->setData(kCmdFleetWrite);
    a->setEnabled(commandAvailable(kCmdFleetWrite));
    connect(a, &QAction::triggered, this, [this] { runCommand(kCmdFleetWrite); });
}

bool CMainFrame::serviceCommandsSetting() const {
    // A missing setting reads as 0, off.
    return settings_.integer(kSettingsSection, kServiceCommandsSetting).value_or(0) != 0;
}

void CMainFrame::addServiceCommandsEntry(QMenu* menu) {
    // The Setup menu is the one holding the COM port command (32810).
    const QList<QAction*> entries = menu->actions();
    if (std::none_of(entries.begin(), entries.end(), [](QAction* a) { return a->data().toInt() == 32810; }))
        return;
    menu->addSeparator();
    QAction* a = menu->addAction(displayText(kOwnServiceCommands));
    a->setObjectName("serviceCommands");
    a->setCheckable(true);
    a->setChecked(serviceCommandsSetting());
    connect(a, &QAction::triggered, this, [this](bool on) {
        // Switching on warns that firmware loading is service work.
        if (on && showMessage(this, kOwnServiceCommandsWarning, kCaptionWarning,
                              kMsgOkCancel | kMsgIconWarning | kMsgDefault2) != kAnswerOk)
            on = false;
        settings_.setInteger(kSettingsSection, kServiceCommandsSetting, on ? 1 : 0);
        // Deferred so that the action is not cleared away while its own triggered signal is still
        // running.
        QTimer::singleShot(0, this, [this] { rebuildMenus(); });
    });
}

void CMainFrame::addCompareEntries(QMenu* menu) {
    // File: after Import; Program: after Fleet Write, its last entry.
    auto entry = [&](int command, uint32_t text) {
        auto* a = new QAction(displayText(text), menu);
        a->setData(command);
        a->setEnabled(commandAvailable(command));
        connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
        return a;
    };
    const QList<QAction*> entries = menu->actions();
    for (int i = 0; i < entries.size(); ++i) {
        // Compare with File goes right after the entry that runs exportChannelList (32882);
        // value(i + 1) is null at the end of the popup, which appends.
        if (entries[i]->data().toInt() == 32882)
            menu->insertAction(entries.value(i + 1), entry(kCmdCompareFile, kOwnCompareWithFile));
        // Compare with Radio is appended at the end of the popup holding 32806.
        if (entries[i]->data().toInt() == 32806) menu->addAction(entry(kCmdCompareRadio, kOwnCompareWithRadio));
    }
}

namespace {
// The command IDs of the recent-file entries, one for each place.
constexpr int kCmdRecentFile1 = 57616;
}  // namespace

void CMainFrame::addRecentFileEntries(QMenu* fileMenu) {
    // They stand above Exit, between separators, newest first.
    QAction* exitEntry = nullptr;
    for (QAction* a : fileMenu->actions())
        if (a->data().toInt() == 32803) exitEntry = a;
    // Without Exit or any recent file nothing is added, not even the separator.
    if (!exitEntry || !recent_ || recent_->paths().empty()) return;
    const std::string home =
        QStandardPaths::writableLocation(QStandardPaths::HomeLocation).toStdString();
    for (size_t i = 0; i < recent_->paths().size(); ++i) {
        const int id = kCmdRecentFile1 + static_cast<int>(i);
        auto* a = new QAction(displayText(recentFileLabel(i, recent_->paths()[i], home)), fileMenu);
        a->setData(id);
        // The full path shows in the status bar while the entry is highlighted.
        a->setStatusTip(QString::fromStdString(recent_->paths()[i]));
        connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
        // Each entry goes in just above Exit, so the list keeps its order from top to bottom.
        fileMenu->insertAction(exitEntry, a);
    }
    // One separator then stands between the last entry and Exit.
    fileMenu->insertSeparator(exitEntry);
}

void CMainFrame::installWindowCommands() {
    addCommand(57650, [this] { mdi_->cascadeSubWindows(); });
    // Horizontal tile stacks the windows one above the other, vertical tile
    // puts them side by side.
    auto tile = [this](bool horizontal) {
        QList<QMdiSubWindow*> windows;
        // Minimized windows keep their place and take no share of the area.
        for (QMdiSubWindow* w : mdi_->subWindowList())
            if (!w->isMinimized()) windows << w;
        if (windows.isEmpty()) return;
        const QRect area = mdi_->viewport()->rect();
        // As many windows share the area as keep their least size there;
        // the others are cascaded over them at their own size.
        int n = static_cast<int>(windows.size());
        // Starts with all windows and drops one at a time until each of the first n fits its share
        // of the area; n stops at 1. Example: three windows with least heights 150, 250 and 100 in
        // an area 600 high fail at n = 3, since 250 exceeds 200. They fit at n = 2, with 300 each,
        // so the third is cascaded.
        for (; n > 1; --n) {
            bool fits = true;
            for (int i = 0; i < n; ++i) {
                // The least size is the larger of the size hint and any explicit minimum.
                const QSize least = windows[i]->minimumSizeHint().expandedTo(windows[i]->minimumSize());
                fits = fits && (horizontal ? least.height() <= area.height() / n
                                           : least.width() <= area.width() / n);
            }
            if (fits) break;
        }
        for (int i = 0; i < windows.size(); ++i) {
            QMdiSubWindow* w = windows[i];
            // A maximized window is restored first so that the new geometry applies.
            if (w->isMaximized()) w->showNormal();
            if (i >= n) {
                // Windows past n step 24 pixels down and right each, sized to their hint within
                // the area minus that offset, and are raised above the tiled ones.
                const int step = 24 * (i - n + 1);
                const QSize size = w->sizeHint().boundedTo(area.size() - QSize(step, step));
                w->setGeometry(step, step, size.width(), size.height());
                w->raise();
            } else if (horizontal) {
                // Multiplying before dividing keeps the slices next to each other: an area 601
                // high split in two gives tops 0 and 300, each 300 high.
                w->setGeometry(0, area.height() * i / n, area.width(), area.height() / n);
            } else {
                w->setGeometry(area.width() * i / n, 0, area.width() / n, area.height());
            }
        }
    };
    // 57651 stacks the windows, 57652 sets them side by side, and 57649 uses the area's own
    // tiling.
    addCommand(57651, [tile] { tile(true); });
    addCommand(57652, [tile] { tile(false); });
    addCommand(57649, [this] { mdi_->tileSubWindows(); });
    addCommand(32782, [this] {
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();  // commits the pending edit
        closeAllWindows();
        // Besides closing every window, this command hides the tree bar.
        treeDock_->hide();
    });
    addCommand(kCmdTreeView, [this] {
        if (treeDock_->isVisible()) {
            treeDock_->hide();
        } else {
            rebuildTree();
            treeDock_->show();
        }
        // The rebuild moves the Tree View entry's check mark.
        rebuildMenus();
    });
    addCommand(32836, [this] {
        // The tree takes the focus only while it is showing.
        if (treeDock_->isVisible()) tree_->setFocus();
    });
    addCommand(59392, [this] {
        // Each toolbar flips on its own, so bars in different states stay different.
        for (QToolBar* bar : findChildren<QToolBar*>()) bar->setVisible(!bar->isVisible());
    });
    addCommand(59393, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
}

void CMainFrame::updateTitle() {
    if (fileInfo_) {
        // Every title update copies the folder and file name back into state_.
        state_.dataFolder = fileInfo_->folder();
        state_.fileName = fileInfo_->fileName();
    }
    setWindowTitle(displayText(mainTitle(data_, state_.fileName)));
    // The modified mark shows only if the title text holds Qt's "[*]" placeholder.
    setWindowModified(data_.modified());
}

void CMainFrame::installFileCommands() {
    addCommand(kCmdUndo, [this] { undo(); });
    addCommand(kCmdRedo, [this] { redo(); });
    addCommand(32797, [this] { fileCommands_->newImage(); });
    addCommand(32798, [this] { fileCommands_->open(); });
    addCommand(32799, [this] { fileCommands_->save(); });
    addCommand(32800, [this] { fileCommands_->saveAs(); });
    addCommand(32803, [this] { close(); });
    addCommand(32801, [this] {
        // printListOpen_ keeps a second Printout List from opening while one is running.
        if (printListOpen_) return;
        printListOpen_ = true;
        PrintoutDialog dialog(data_, printer(), printSelection_, this);
        // A preview from the list is a choice too: the list opens with it next time.
        dialog.preview = [this, &dialog](const print::Selection& sel) {
            printSelection_ = sel;
            previewPrintout(&dialog, printer(), data_, sel);
        };
        const bool ok = dialog.exec() == QDialog::Accepted;
        printListOpen_ = false;
        // A cancelled list still keeps the selection of its last preview.
        if (!ok) return;
        printSelection_ = dialog.selection();
        printPrintout(this, printer(), data_, printSelection_, printFileName());
    });
    // The menu's Print Preview shows what the Printout List would print.
    addCommand(32802, [this] { previewPrintout(this, printer(), data_, printSelection_); });
    // One handler for each place; the index is checked when it runs because the list may hold
    // fewer files.
    for (size_t i = 0; i < kRecentFileCount; ++i)
        addCommand(kCmdRecentFile1 + static_cast<int>(i), [this, i] {
            // The entry's file, taken before the list changes under it.
            if (i < recent_->paths().size()) fileCommands_->openRecent(std::string(recent_->paths()[i]));
        });
}

void CMainFrame::installDialogCommands() {
    addCommand(32771, [this] { AboutDialog(this).exec(); });
    addCommand(32804, [this] {
        ProductInfoDialog dialog(data_, this);
        if (dialog.exec() != QDialog::Accepted) return;
        // The file keeps its name, and the change is one step that Undo
        // takes back (recorded when the command ends).
        reopenWindows();
    });
    addCommand(32810, [this] {
        // Without a link, the commands that need the radio return silently.
        if (!state_.link) return;
        ComPortDialog dialog(*state_.link, state_.device, this);
        if (dialog.exec() != QDialog::Accepted) return;
        // The chosen port goes into state_, and the status label shows it at once.
        state_.comPort = state_.link->portNumber();
        state_.portPath = state_.link->portNameSetting();
        updateStatus();
    });
    addCommand(32835, [this] {
        LanguageDialog dialog(this);
        // changeLanguage runs only after OK with a language chosen.
        if (dialog.exec() == QDialog::Accepted && dialog.chosen()) changeLanguage(*dialog.chosen());
    });
    addCommand(32814, [this] {
        // The help is closed first and then reopened at the contents page.
        HelpWindow::instance().closeHelp();
        HelpWindow::instance().showContents();
    });
    addCommand(32840, [this] {
        PasswordRecoveryDialog dialog(data_, this);
        dialog.exec();
    });
    // The Data Password button of the optional features window.
    addCommand(kCmdDataPassword, [this] {
        DataPasswordDialog dialog(data_.getItem(kItemReadPassword).text,
                                  data_.getItem(kItemOverwritePassword).text, this);
        // The image changes only after OK, and both passwords are entered then.
        if (dialog.exec() != QDialog::Accepted) return;
        data_.enterItemText(kItemReadPassword, dialog.readPassword());
        data_.enterItemText(kItemOverwritePassword, dialog.overwritePassword());
    });
    // 0 reads the radio into the image; 1 writes the image to the radio.
    addCommand(32805, [this] { runTransfer(0); });
    addCommand(32806, [this] { runTransfer(1); });
    addCommand(32807, [this] {
        if (!state_.link) return;
        // Text still being typed reaches the image before the radio uses it.
        fileUi_->commitPendingEdit();
        runTestMode(this, *state_.link, data_, &printer());
    });
    addCommand(32872, [this] {
        if (!state_.link) return;
        TuningDataDialog dialog(*state_.link, data_, this);
        dialog.exec();
    });
    addCommand(32808, [this] { memoryMapCommand(*this, memoryMap_); });
    addCommand(32809, [this] { showTransceiverInfo(); });
    addCommand(kCmdFleetWrite, [this] {
        if (!state_.link) return;
        fileUi_->commitPendingEdit();
        // The dialog takes the image read-only as its template.
        FleetWriteDialog dialog(*state_.link, data_, this);
        dialog.exec();
    });
    addCommand(kCmdCompareFile, [this] {
        fileUi_->commitPendingEdit();
        compareWithFile(*this);
    });
    addCommand(kCmdCompareRadio, [this] {
        fileUi_->commitPendingEdit();
        compareWithRadio(*this);
    });
    // The message window's Write and Password buttons.
    addCommand(kCmdMessageWriteDialog, [this] {
        if (state_.link) runMessageWrite(this, *state_.link, data_);
    });
    addCommand(kCmdMessageCodeDialog, [this] {
        if (state_.link) runMessageCode(this, *state_.link, data_);
    });
    // Tools: the flash loaders.
    addCommand(kCmdLoadFirmware, [this] {
        if (!state_.link) return;
        FlashDialog dialog(*state_.link, data_, FlashKind::firmware, this);
        // The dialog's logs go to the backups folder beside the data file.
        dialog.setLogFolder(flashLogFolder());
        dialog.exec();
    });
    addCommand(kCmdLoadRomData, [this] {
        if (!state_.link) return;
        FlashDialog dialog(*state_.link, data_, FlashKind::romData, this);
        dialog.setLogFolder(flashLogFolder());
        dialog.exec();
    });
    addCommand(kCmdLoadVoice, [this] {
        if (!state_.link) return;
        // Voice files lie beside the program or in its installed data folders.
        std::vector<std::filesystem::path> dataDirs;
        // The platform's data locations are added to the places searched for voice files.
        for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            dataDirs.emplace_back(dir.toStdString());
        runLoadVoice(this, *state_.link, data_, languageSearchDirs(state_.programFolder, dataDirs),
                     flashLogFolder());
    });
    addCommand(32881, [this] { importChannelList(); });
    addCommand(32882, [this] { exportChannelList(); });
}

std::string CMainFrame::flashLogFolder() const {
    // A data folder "radios" gives "radios/backups".
    return (std::filesystem::path(fileInfo_->folder()) / "backups").string();
}

std::optional<std::string> CMainFrame::chooseExchangeFile(const FileDialogRequest& request) {
    // The import takes a file only once its magic, band and language lines
    // were checked and the user accepted each warning.
    std::function<bool(const std::string&)> check;
    // Only an import is checked; an export takes any name.
    if (!request.save)
        check = [this](const std::string& path) {
            // A CSV channel list has no header lines; its import checks it.
            if (isCsvPath(path)) return true;
            const CandidateCheck c = checkImportCandidate(path, exportBandWord(data_),
                                                          CTextTable::instance().languageName());
            // An unacceptable file shows its error and keeps the dialog open. Each warning must be
            // answered OK; the first other answer refuses the file.
            if (!c.acceptable()) {
                showMessage(this, c.error);
                return false;
            }
            for (const Message& warning : c.warnings)
                if (showMessage(this, warning) != kAnswerOk) return false;
            return true;
        };
    const std::string folder = fileInfo_->folder();
    if (exchangeDialogHook) {
        // The hook is asked again after each path that fails the check, until it returns a path
        // that passes or nullopt.
        while (std::optional<std::string> path = exchangeDialogHook(request, folder))
            if (!check || check(*path)) return path;
        return std::nullopt;
    }
    ExchangeFileDialog dialog(this, request, folder, check);
    // Cancel, or no selected file, gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

void CMainFrame::statusNote(const std::string& text) {
    // The port and transfer labels come back after a while.
    statusBar()->showMessage(displayText(text), 30000);
}

void CMainFrame::exportChannelList() {
    const std::optional<std::string> path = chooseExchangeFile(withCsvChoice(exportDialog()));
    if (!path) return;
    fileUi_->commitPendingEdit();
    // The path's extension chooses between the CSV writer and the program's own format.
    const ExportResult result =
        isCsvPath(*path) ? exportChannelCsv(data_, *path)
                         : exportChannels(data_, *path, CTextTable::instance().languageName());
    // A message, when there is one, shows whatever the outcome; the status note shows only on
    // success.
    if (!result.message.empty()) showMessage(this, result.message);
    if (result.ok) statusNote(fillPlaceholders(tx(kOwnExportedTo), *path, {}));
}

void CMainFrame::importChannelList() {
    // The import replaces the image: the unsaved one is offered for saving
    // first, and a cancelled or failed Save As stops here.
    if (!fileCommands_->saveChangesPrompt()) return;
    const std::optional<std::string> path = chooseExchangeFile(withCsvChoice(importDialog()));
    if (!path) return;
    fileUi_->commitPendingEdit();
    if (isCsvPath(*path)) {
        importChannelCsvList(*path);
        return;
    }
    const ImportResult result = importChannels(data_, *path);
    // Only a replaced image is renamed untitled and has its windows reset; a refused import leaves
    // the file name and windows as they were.
    if (result.replaced) {
        fileInfo_->setFileName(tx(kTextUntitled));
        resetWindows();  // refuses the closing windows' edits, reopens the channel window
    }
    if (!result.message.empty()) showMessage(this, result.message);
}

// The CSV channel list replaces the channels of the image as it stands; its
// other settings stay.
void CMainFrame::importChannelCsvList(const std::string& path) {
    const CsvImportResult result = importChannelCsvFile(data_, path);
    if (!result.error.empty()) {
        Message error = result.error;
        // The summary of refused rows goes into the error's detail.
        if (!result.refused.empty()) error.detail = result.summary();
        showMessage(this, error);
        return;
    }
    // The command's undo step records the change once the command is done.
    refreshAllWindows();
    Message summary;
    summary.set(kOwnCellPasteReport, 0,
                kMsgOk | (result.refused.empty() ? kMsgIconInfo : kMsgIconWarning));
    summary.x = result.summary();
    showMessage(this, summary);
}

void CMainFrame::showTransceiverInfo() {
    if (!state_.link) return;
    CTransceiverInfo procedure(*state_.link, data_);
    int step = 0;
    // The wait cursor stays up during the blocking run and is restored before any message.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int rc = procedure.run(step);
    QApplication::restoreOverrideCursor();
    // Any result other than 1 shows the procedure's message and returns without finishing the link
    // session.
    if (rc != 1) {
        showMessage(this, procedure.message);
        return;
    }
    // The session is finished only after a successful run, before the dialog opens.
    LinkSession(*state_.link).finish();
    const TransceiverInfo& info = procedure.info();
    TransceiverInfoDialog dialog({.modelName = info.modelName,
                                  .frequency = info.frequency,
                                  .serialNumber = info.serialNumber,
                                  .version = info.version,
                                  .checksum = info.checksum,
                                  .hasChecksum = info.hasChecksum},
                                 this);
    dialog.exec();
}

void CMainFrame::showHelp(int context) {
    HelpWindow::instance().showContext(context);
}

bool CMainFrame::changeLanguage(const std::string& languageName) {
    CTextTable& table = CTextTable::instance();
    LanguageChange change = applyLanguageChange(table, languageName);
    // No change returns false. An error, if there is one, is shown first; otherwise the return is
    // silent.
    if (!change.changed) {
        if (!change.error.empty()) {
            QMessageBox::critical(this, QStringLiteral("Error"), displayText(change.error));
        }
        return false;
    }
    HelpWindow::instance().closeHelp();
    closeAllWindows();
    rebuildMenus();
    // The old toolbars are deleted before buildToolBar, so there is never a second bar.
    for (QToolBar* bar : findChildren<QToolBar*>()) delete bar;
    buildToolBar();
    treeDock_->setWindowTitle(displayText(10007001));
    if (treeDock_->isVisible()) rebuildTree();
    updateStatus();
    updateTitle();
    // As after a new image, the channel window reopens from the event loop.
    QTimer::singleShot(0, this, [this] { runCommand(kCmdChannelInfo); });
    return true;
}

void CMainFrame::runTransfer(int direction) {
    if (!state_.link) return;
    // A read replaces the image: the unsaved one is offered for saving first.
    if (direction == 0 && !fileCommands_->saveChangesPrompt()) return;
    TransferDialog dialog(*state_.link, data_, direction, this);
    if (dialog.exec() != QDialog::Accepted) {
        // A rejected dialog notes the transfer only for a stopped write, marked as stopped.
        if (dialog.writeStopped()) noteTransfer(dialog.transfer(), true);
        return;
    }
    noteTransfer(dialog.transfer());
    // After a read the image is new: it is named untitled, the windows are reset with a fresh
    // history, and a channel map repair is offered with no problems shown yet.
    if (direction == 0) {
        fileInfo_->setFileName(tx(kTextUntitled));
        resetWindows();
        offerChannelMapRepair(false);
    } else if (FormBinder* testFrequency = findForm(kCmdTestFrequency)) {
        // The test frequency window keeps what the radio now holds.
        testFrequency->imageChanged({.reason = ImageChange::WrittenToRadio});
    }
}

void CMainFrame::offerChannelMapRepair(bool problemsShown) {
    // The windows refresh only when offerChannelMapRepair returns true.
    if (fileCommands_->offerChannelMapRepair(problemsShown)) refreshAllWindows();
}

void CMainFrame::noteTransfer(const CRadioTransfer& transfer, bool stopped) {
    // The radio as it names itself in its serial block, else as the model
    // list names its identity.
    const SerialBlock& block = transfer.radioSerial();
    // A model "X" with suffix "K" reads "X (K)".
    std::string model = block.suffix.empty() ? block.modelName : block.modelName + " (" + block.suffix + ")";
    // With no name in the serial block, the model list names the identity; an unknown identity
    // (row -1) leaves the name empty.
    if (model.empty()) {
        const int row = findModel(transfer.identity());
        if (row >= 0) {
            model =
                modelTitleName(transfer.identity()) + " " + std::string(modelEntry(row).typeLabel);
        }
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a local copy rather than the shared static that localtime uses.
    localtime_r(&now, &local);
    transferLabel_->setText(
        displayText(transferStatusText(transfer.direction(), model, block.serial, local, stopped)));
}

void CMainFrame::updateStatus() {
    setWindowModified(data_.modified());
    // While a link exists, state_ follows its port on each refresh.
    if (state_.link) {
        state_.comPort = state_.link->portNumber();
        state_.portPath = state_.link->portNameSetting();
    }
    // The device the port stands for, so the technician sees which one is used.
    const QString device = QString::fromStdString(portDevicePath(state_.comPort, state_.portPath));
    // Without a port path, the number is shown with its device in brackets; with a path, the
    // device alone is shown.
    const QString port = state_.portPath.empty()
                             ? QString::number(state_.comPort) + " (" + device + ")"
                             : device;
    portLabel_->setText(displayText(10001033) + " " + port);
}

void CMainFrame::buildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("toolbar"));
    bar->setObjectName("toolbar");
    bar->setMovable(false);
    struct Button {
        int command;
        QStyle::StandardPixmap icon;
        const char* themeIcon;
        uint32_t tip;
    };
    // Entries with command 0 are separators.
    const Button buttons[] = {
        {32797, QStyle::SP_FileIcon, "document-new", 10004001},
        {32798, QStyle::SP_DialogOpenButton, "document-open", 10004002},
        {32799, QStyle::SP_DialogSaveButton, "document-save", 10004003},
        {0, {}, nullptr, 0},
        {32801, QStyle::SP_FileDialogDetailedView, "document-print", 10004004},
        {0, {}, nullptr, 0},
        {32805, QStyle::SP_ArrowDown, "go-down", 10004005},
        {32806, QStyle::SP_ArrowUp, "go-up", 10004006},
        {0, {}, nullptr, 0},
        {32771, QStyle::SP_MessageBoxInformation, "help-about", 10003044},
    };
    for (const Button& b : buttons) {
        if (!b.command) {
            bar->addSeparator();
            continue;
        }
        // The theme's icon wins, and the style's pixmap is the fallback.
        QIcon icon = QIcon::fromTheme(b.themeIcon, style()->standardIcon(b.icon));
        QString tip = displayText(b.tip);
        // The About tip drops its '&' marks and everything from '(' on: "&About (A)" gives
        // "About".
        if (b.command == 32771) tip = tip.remove('&').section('(', 0, 0).trimmed();
        QAction* a = bar->addAction(icon, tip);
        a->setData(b.command);
        connect(a, &QAction::triggered, this, [this, id = b.command] { runCommand(id); });
    }
}

void CMainFrame::buildTreeBar() {
    treeDock_ = new QDockWidget(displayText(10007001), this);
    treeDock_->setObjectName("treebar");
    treeDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    tree_ = new QTreeWidget(treeDock_);
    tree_->header()->hide();
    treeDock_->setWidget(tree_);
    addDockWidget(Qt::LeftDockWidgetArea, treeDock_);
    // The tree bar starts floating and hidden; the tree view command shows it.
    treeDock_->setFloating(true);
    treeDock_->hide();
    auto issue = [this](QTreeWidgetItem* item) {
        // Items carry their command ID under Qt::UserRole; root and group items hold none and do
        // nothing.
        int id = item ? item->data(0, Qt::UserRole).toInt() : 0;
        if (id) runCommand(id);
    };
    // The filter gives the tree Escape, which hides it, and F1.
    tree_->installEventFilter(this);
    connect(tree_, &QTreeWidget::itemActivated, this,
            [issue](QTreeWidgetItem* item, int) { issue(item); });
}

void CMainFrame::rebuildTree() {
    tree_->clear();
    // The model as the title names it: LM-4402V (K).
    auto* root = new QTreeWidgetItem(
        tree_, {displayText(data_.modelTitleName() + " " + data_.typeLabelText())});
    for (QAction* menu : menuBar()->actions()) {
        if (!menu->menu() || menu->data().toInt() != 1) continue;  // the Edit menu is tagged 1
        for (QAction* a : menu->menu()->actions()) {
            // A submenu becomes a group item holding its command entries, shown expanded.
            if (a->menu()) {
                // The 5-tone submenu: a group item holding its windows.
                auto* group = new QTreeWidgetItem(root, {a->text().remove('&')});
                for (QAction* sub : a->menu()->actions()) {
                    if (sub->isSeparator() || !sub->data().toInt()) continue;
                    auto* item = new QTreeWidgetItem(group, {sub->text().remove('&')});
                    item->setData(0, Qt::UserRole, sub->data().toInt());
                }
                group->setExpanded(true);
                continue;
            }
            if (a->isSeparator() || !a->data().toInt()) continue;
            if (a == undoEntry_ || a == redoEntry_) continue;  // no window of their own
            auto* item = new QTreeWidgetItem(root, {a->text().remove('&')});
            item->setData(0, Qt::UserRole, a->data().toInt());
        }
    }
    root->setExpanded(true);
    // Wide enough for the longest entry when it floats.
    int widest = 0;
    // Only the root's direct children are measured; the entries inside a group are not.
    for (int i = 0; i < root->childCount(); ++i)
        widest = std::max(widest, tree_->fontMetrics().horizontalAdvance(root->child(i)->text(0)));
    // Two indentation steps and 40 pixels are added. Only a floating dock grows to this width, and
    // then to at least 420 pixels high.
    const int wanted = widest + 2 * tree_->indentation() + 40;
    if (treeDock_->isFloating() && treeDock_->width() < wanted)
        treeDock_->resize(wanted, std::max(treeDock_->height(), 420));
    // Each rebuild leaves the focus on the tree.
    tree_->setFocus();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        // A layout request from a view refits its sub-window, which can only grow.
        for (const auto& [id, sub] : openWindows_)
            if (sub->widget() == watched) fitSubWindow(sub, false);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && key == Qt::Key_F1) {
            // F1 on a highlighted menu command closes that menu and every menu above it, then
            // opens the command's help topic.
            if (QAction* a = menu->activeAction(); a && a->data().toInt()) {
                const int context = helpContextForCommand(a->data().toInt());
                menu->close();
                for (QWidget* w = menu->parentWidget(); w; w = w->parentWidget())
                    if (auto* parentMenu = qobject_cast<QMenu*>(w)) parentMenu->close();
                showHelp(context);
                return true;
            }
        }
        if (watched == tree_) {
            // Escape runs the tree view command, which hides the bar that is showing.
            if (key == Qt::Key_Escape) {
                runCommand(kCmdTreeView);
                return true;
            }
            if (key == Qt::Key_F1) {
                showHelp(65818);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        // The active editing window's topic, else the contents.
        QMdiSubWindow* active = mdi_->activeSubWindow();
        auto* form = active ? qobject_cast<CFormWindow*>(active->widget()) : nullptr;
        if (form)
            showHelp(form->defaultHelp());
        else
            HelpWindow::instance().showContents();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A refused confirmation ignores the close, and the placement is stored only for a close that
    // goes ahead.
    if (confirmClose && !confirmClose()) {
        event->ignore();
        return;
    }
    storePlacement();
    HelpWindow::instance().closeHelp();
    event->accept();
}

void CMainFrame::storePlacement() {
    settings_.setText(kSettingsSection, "LastFilePath", fileInfo_->folder());
    WindowPlacement p;
    // 1 is normal, 2 minimized, 3 maximized, as handed to showStateToStore.
    const int current = isMinimized() ? 2 : isMaximized() ? 3 : 1;
    p.showState = showStateToStore(current, p.flags);
    // normalGeometry is the restored rectangle, so a maximized or minimized window stores its
    // normal place.
    QRect r = normalGeometry();
    p.left = r.left();
    p.top = r.top();
    // Right and bottom are left plus width and top plus height: left 100 and width 800 store right
    // 900.
    p.right = r.left() + r.width();
    p.bottom = r.top() + r.height();
    settings_.setText(kSettingsSection, "LastWinPos", formatPlacement(p));
}

}  // namespace dlu
