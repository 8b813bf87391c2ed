/*
 * Builds the print selection dialog and runs preview and printing. Each printable section has a
 * check box from kBoxes or kFiveToneBoxes, kept by Section in boxes_; boxes for sections the image
 * lacks are hidden and left out of the selection. selection() turns the boxes, the zone and system
 * range edits and the printer's orientation into a print::Selection. Each change of ticks, ranges
 * or page setup calls recount, which shows the page total from print::planPages. OK and Preview
 * first check the ranges in use; previewPrintout and printPrintout then run print::PrintJob on the
 * printer.
 */
#include "app/qt/printout_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/qt/help_window.h"
#include "model/message.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "platform/qt/message_box.h"
#include "print/print_page.h"
#include "print/qt/print_job.h"
#include "views/field_looks.h"

namespace dlu {

namespace {

using print::Range;
using print::Section;
using print::Selection;

// Pairs a section with the object name of its check box.
struct BoxRow {
    Section section;
    int control;
};
// clang-format off
constexpr BoxRow kBoxes[] = {
    {Section::Model,           1111},
    {Section::Optional,        1114},
    {Section::Keys,            1115},
    {Section::Scan,            1116},
    {Section::Dtmf,            1117},
    {Section::Sendral,         1118},
    {Section::TwoTone,         1128},
    {Section::Alert,           1122},
    {Section::Emergency,       1123},
    {Section::Ost,             1130},
    {Section::TestFreq,        1119},
    {Section::Message,         1120},
    {Section::MessagePassword, 1129},
    {Section::Extended,        1131},
    {Section::Advanced,        1124},
    {Section::Channels,        1121},
};
// Placed in the five-tone group: the first box goes above the system range row and the rest below
// it.
constexpr BoxRow kFiveToneBoxes[] = {
    {Section::FiveToneSystem,  1125},
    {Section::FiveToneEncode,  1126},
    {Section::MakerTones,      1127},
};
// clang-format on
constexpr int kHelpContext = 65796;
constexpr int kPrintSetupHelp = 66049;
constexpr int kPreviewHelp = 65797;

// An edit that takes only digits, at most `digits` of them, sized for three zeros plus a margin
// and starting at value. An empty edit reads as 0 through toInt.
QLineEdit* rangeEdit(QWidget* parent, int control, int digits, int value) {
    auto* e = new QLineEdit(QString::number(value), parent);
    e->setObjectName(QString::number(control));
    e->setMaxLength(digits);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    return e;
}

QPushButton* button(QWidget* parent, int control, uint32_t text) {
    auto* b = new QPushButton(displayText(text), parent);
    b->setObjectName(QString::number(control));
    return b;
}

bool landscapeOf(const QPrinter& printer) {
    return printer.pageLayout().orientation() == QPageLayout::Landscape;
}

// Only the range returned by clampRange is compared, so values beyond max are judged after
// clamping.
bool inOrder(Range r, int max) {
    const Range c = print::clampRange(r, max);
    return c.first <= c.last;
}

}  // namespace

PrintoutDialog::PrintoutDialog(const CRadioData& data, QPrinter& printer, const Selection& remembered,
                               QWidget* parent)
    : QDialog(parent), data_(data), printer_(printer) {
    setWindowTitle(displayText(10019001));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    left->setSpacing(2);
    // Each box starts from the remembered selection, is hidden when its section is not available
    // for this image, and calls ticksChanged on every toggle.
    auto addBox = [&](const BoxRow& row, QVBoxLayout* into) {
        auto* b = new QCheckBox(displayText(print::sectionCaption(data, row.section)), this);
        b->setObjectName(QString::number(row.control));
        b->setChecked(remembered.has(row.section));
        b->setVisible(print::sectionAvailable(data, row.section));
        connect(b, &QCheckBox::toggled, this, [this] { ticksChanged(); });
        boxes_[row.section] = b;
        into->addWidget(b);
        return b;
    };
    for (const BoxRow& row : kBoxes) addBox(row, left);
    auto* zones = new QHBoxLayout();
    auto* zoneLabel = new QLabel(displayText(10019006), this);
    zoneLabel->setObjectName(QStringLiteral("1132"));
    zoneFirst_ = rangeEdit(this, 1979, 1, 1);
    // The zone range starts at the full span, 1 to the image's zone count, with one digit per
    // edit.
    zoneLast_ = rangeEdit(this, 1980, 1, data.zoneCount());
    zones->setContentsMargins(20, 0, 0, 0);
    zones->addWidget(zoneLabel);
    zones->addWidget(zoneFirst_);
    zones->addWidget(new QLabel(displayText(10010075), this));
    zones->addWidget(zoneLast_);
    zones->addStretch();
    left->addLayout(zones);
    columns->addLayout(left);

    auto* fiveTone = new QGroupBox(displayText(10028001), this);
    fiveTone->setObjectName(QStringLiteral("1419"));
    auto* right = new QVBoxLayout(fiveTone);
    addBox(kFiveToneBoxes[0], right);
    auto* systems = new QHBoxLayout();
    auto* systemLabel = new QLabel(displayText(10028208), this);
    systemLabel->setObjectName(QStringLiteral("2089"));
    systemFirst_ = rangeEdit(this, 1583, 2, 1);
    // The system range likewise spans 1 to print::kSystemCount, with two digits per edit.
    systemLast_ = rangeEdit(this, 1588, 2, print::kSystemCount);
    systems->setContentsMargins(20, 0, 0, 0);
    systems->addWidget(systemLabel);
    systems->addWidget(systemFirst_);
    systems->addWidget(new QLabel(displayText(10010075), this));
    systems->addWidget(systemLast_);
    systems->addStretch();
    right->addLayout(systems);
    for (size_t i = 1; i < std::size(kFiveToneBoxes); ++i) addBox(kFiveToneBoxes[i], right);
    right->addStretch();
    // The whole group, system range included, is hidden when the image has no five-tone system
    // section.
    fiveTone->setVisible(print::sectionAvailable(data, Section::FiveToneSystem));
    auto* side = new QVBoxLayout();
    side->addWidget(fiveTone);
    side->addStretch();
    auto* totalRow = new QHBoxLayout();
    auto* totalLabel = new QLabel(displayText(10019002), this);
    totalLabel->setObjectName(QStringLiteral("1113"));
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("1112"));
    totalRow->addWidget(totalLabel);
    totalRow->addWidget(total_);
    totalRow->addStretch();
    side->addLayout(totalRow);
    auto* actions = new QGridLayout();
    auto* setup = button(this, 11, 10019003);
    previewButton_ = button(this, 12, 10003007);
    clearAll_ = button(this, 13, 10019004);
    selectAll_ = button(this, 14, 10019005);
    actions->addWidget(setup, 0, 0);
    actions->addWidget(previewButton_, 0, 1);
    actions->addWidget(clearAll_, 1, 0);
    actions->addWidget(selectAll_, 1, 1);
    side->addLayout(actions);
    columns->addLayout(side);
    layout->addLayout(columns);

    auto* buttons = labelledButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    addHelpButton(this, buttons, kHelpContext);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &PrintoutDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The help contexts of Setup and Preview are stored as numbers in whatsThis.
    setup->setWhatsThis(QString::number(kPrintSetupHelp));
    previewButton_->setWhatsThis(QString::number(kPreviewHelp));

    for (QLineEdit* e : {zoneFirst_, zoneLast_, systemFirst_, systemLast_})
        connect(e, &QLineEdit::textEdited, this, [this] { recount(); });
    connect(clearAll_, &QPushButton::clicked, this, [this] { setAll(false); });
    connect(selectAll_, &QPushButton::clicked, this, [this] { setAll(true); });
    // Both are assignable members; by default one opens a page setup dialog and the other calls
    // previewPrintout. Setup calls recount afterwards because the orientation feeds
    // selection().landscape and so the page plan.
    printSetup = [this] { QPageSetupDialog(&printer_, this).exec(); };
    preview = [this](const Selection& sel) { previewPrintout(this, printer_, data_, sel); };
    connect(setup, &QPushButton::clicked, this, [this] {
        printSetup();
        recount();
    });
    connect(previewButton_, &QPushButton::clicked, this, [this] {
        // Preview runs only when the ranges are in order; otherwise rangesInOrder has already
        // shown the warning.
        if (rangesInOrder()) preview(selection());
    });
    // Sets the first button states, the range enables and the total.
    ticksChanged();
}

QCheckBox* PrintoutDialog::box(Section s) const {
    const auto it = boxes_.find(s);
    return it == boxes_.end() ? nullptr : it->second;
}

Selection PrintoutDialog::selection() const {
    Selection sel;
    // A hidden box that is still checked from the remembered selection is skipped by the
    // availability test.
    for (const auto& [section, b] : boxes_)
        if (b->isChecked() && print::sectionAvailable(data_, section)) sel.set(section);
    // Ranges are read even while their edits are disabled; empty or non-numeric text gives 0.
    sel.zones = {zoneFirst_->text().toInt(), zoneLast_->text().toInt()};
    sel.systems = {systemFirst_->text().toInt(), systemLast_->text().toInt()};
    sel.landscape = landscapeOf(printer_);
    return sel;
}

void PrintoutDialog::ticksChanged() {
    const Selection sel = selection();
    // every stays true only when each available section is ticked, and then Select All is
    // disabled. OK, Preview and Clear All need at least one tick.
    bool every = true;
    for (const auto& [section, b] : boxes_)
        if (print::sectionAvailable(data_, section) && !b->isChecked()) every = false;
    const bool any = sel.ticked != 0;
    ok_->setEnabled(any);
    previewButton_->setEnabled(any);
    clearAll_->setEnabled(any);
    selectAll_->setEnabled(!every);
    const bool zonesOn = sel.has(Section::Channels);
    const bool systemsOn = sel.has(Section::FiveToneSystem);
    // Each range pair is enabled only while its section is ticked.
    for (QLineEdit* e : {zoneFirst_, zoneLast_}) e->setEnabled(zonesOn);
    for (QLineEdit* e : {systemFirst_, systemLast_}) e->setEnabled(systemsOn);
    // Each enabled range edit is rewritten through toInt, so 07 becomes 7 and an empty edit
    // becomes 0.
    for (QLineEdit* e : {zoneFirst_, zoneLast_, systemFirst_, systemLast_})
        if (e->isEnabled()) e->setText(QString::number(e->text().toInt()));
    recount();
}

void PrintoutDialog::setAll(bool on) {
    for (const auto& [section, b] : boxes_) {
        // Signals are blocked so that ticksChanged runs once after the loop instead of once for
        // each box.
        const QSignalBlocker block(b);
        b->setChecked(on && print::sectionAvailable(data_, section));
    }
    // Select All also resets the zone range to the full span; the system range and, for Clear All,
    // both ranges keep what was typed.
    if (on) {
        zoneFirst_->setText(QStringLiteral("1"));
        zoneLast_->setText(QString::number(data_.zoneCount()));
    }
    ticksChanged();
    // operator[] finds Model because kBoxes always adds a box for it.
    boxes_[Section::Model]->setFocus();
}

void PrintoutDialog::recount() {
    total_->setText(QString::number(print::planPages(data_, selection()).total()));
}

bool PrintoutDialog::rangesInOrder() {
    const Selection sel = selection();
    // A range is checked only while its section is ticked, so a backwards zone range passes as
    // long as Channels is unticked.
    if ((sel.has(Section::Channels) && !inOrder(sel.zones, data_.zoneCount())) ||
        (sel.has(Section::FiveToneSystem) && !inOrder(sel.systems, print::kSystemCount))) {
        showMessage(this, kOwnPrintRangeBackwards, kCaptionError, kMsgOk | kMsgIconWarning);
        return false;
    }
    return true;
}

void PrintoutDialog::accept() {
    // No tick means no action, although OK is already disabled then; backwards ranges keep the
    // dialog open after the warning.
    if (selection().ticked == 0 || !rangesInOrder()) return;
    QDialog::accept();
}

void previewPrintout(QWidget* parent, QPrinter& printer, const CRadioData& data, const Selection& sel) {
    printer.setDocName(print::jobDocumentName());
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview's own orientation buttons repaint the pages; the job
    // follows them.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&data, sel](QPrinter* p) {
        Selection s = sel;
        s.landscape = landscapeOf(*p);
        CWindowLooks looks;
        print::PrintJob(data, s, &looks).printAll(*p);
    });
    dialog.exec();
}

void printPrintout(QWidget* parent, QPrinter& printer, const CRadioData& data, const Selection& sel,
                   const QString& pdfFile) {
    // The job's name is the print service's; a file takes the data file's name.
    printer.setDocName(print::jobDocumentName());
    // A PDF file name is set only when one is given and the printer already writes PDF.
    if (!pdfFile.isEmpty() && printer.outputFormat() == QPrinter::PdfFormat) printer.setOutputFileName(pdfFile);
    QPrintDialog dialog(&printer, parent);
    // Cancel prints nothing and shows no message; the orientation is read after the dialog, so a
    // choice made there is used.
    if (dialog.exec() != QDialog::Accepted) return;
    Selection s = sel;
    s.landscape = landscapeOf(printer);
    CWindowLooks looks;
    // A failed printAll shows the print failure message.
    if (!print::PrintJob(data, s, &looks).printAll(printer))
        showMessage(parent, kOwnPrintFailed, kCaptionError, kMsgOk | kMsgIconStop);
}

}  // namespace dlu
