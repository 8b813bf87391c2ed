/*
 * Builds the About dialog as a column of labels whose texts come from displayText. The window
 * caption is made from a menu text by menuTextAsCaption.
 */
#include "app/qt/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/product.h"
#include "platform/qt/message_box.h"

namespace dlu {

QString menuTextAsCaption(uint32_t textId) {
    // The "&" marks are removed, the text is cut before its first "(" and trimmed, so a text such
    // as "&Help (H)" becomes "Help".
    return displayText(textId).remove('&').section('(', 0, 0).trimmed();
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(menuTextAsCaption(10003044));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->setSpacing(6);
    struct Line {
        int control;
        QString text;
    };
    // The array order is the display order, which is why 1001 comes after 1004.
    const Line lines[] = {
        {1000, QStringLiteral("DLU-310R ") + displayText(10002001)},
        {1002, displayText(10002002)},
        {1003, displayText(10002003) + " " + QString::fromUtf8(kProgramVersion)},
        {1004, displayText(10002005)},
        {1001, displayText(10002009)},
        {1005, displayText(10002010)},
        {1006, displayText(10002011)},
    };
    for (const Line& l : lines) {
        auto* label = new QLabel(l.text, this);
        // Each label's object name is its control number, such as "1004", so findChild can find
        // it.
        label->setObjectName(QString::number(l.control));
        // Only the first line, the product name, is bold and 1.4 times the normal size.
        if (l.control == 1000) {
            QFont f = label->font();
            f.setPointSizeF(f.pointSizeF() * 1.4);
            f.setBold(true);
            label->setFont(f);
        }
        layout->addWidget(label);
        if (l.control == 1002) layout->addSpacing(10);
    }
    auto* buttons = labelledButtons(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

}  // namespace dlu
