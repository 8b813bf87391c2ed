/*
 * Loads firmware, ROM data or a voice file from a HEX file into the radio's flash. `FlashDialog`
 * builds a form for its kind and shows what it can learn of the chosen file as the choice changes.
 * Write then runs these steps in order: `readFile` checks the file, `identifyRadio` asks the radio
 * over the link, and `FlashConfirmDialog` has the technician confirm. It then creates a
 * `CFlashLoad` and drives it one `advance` per zero-delay timer tick, updating the progress after
 * each. While the load runs, `busy_` keeps the dialog from closing and turns Escape into Cancel.
 * The finished load is logged when a log folder is set. `runLoadVoice` asks the radio for its
 * voice details before the dialog opens.
 */
#include "app/qt/flash_dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cinttypes>
#include <ctime>
#include <fstream>
#include <iterator>

#include "app/flash_load_log.h"
#include "app/qt/help_window.h"
#include "link/link_errors.h"
#include "link/radio_text.h"
#include "model/model_catalogue.h"
#include "model/own_texts.h"
#include "model/text_source.h"
#include "platform/qt/message_box.h"

namespace dlu {

namespace {

// Ids passed to `displayText` for the Write button and for the voice dialog's caption and label,
// and the help context of the voice dialog.
constexpr uint32_t kTextWrite = 10003046;
constexpr uint32_t kCaptionRomData = 10031001;
constexpr uint32_t kCaptionVoice = 10030001;
constexpr uint32_t kTextVoiceLabel = 10030002;
constexpr int kVoiceHelp = 65826;

// A HEX file holds at most a few megabytes: the radio's flash is 1 MB.
constexpr std::streamsize kHexFileMaxBytes = 16 << 20;

QString own(uint32_t id) {
    return displayText(id);
}

// Reads up to one byte more than the limit, so an oversized file is recognised without reading all
// of it. For example, a file of 16777217 bytes yields nothing, as does a file that cannot be
// opened. Binary mode keeps the bytes as they are.
std::optional<std::string> readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    text.resize(static_cast<size_t>(kHexFileMaxBytes) + 1);
    in.read(text.data(), kHexFileMaxBytes + 1);
    if (in.gcount() > kHexFileMaxBytes) return std::nullopt;
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

// Hex bytes followed by the same bytes as ASCII, with a dot for each unprintable one. For example,
// 0x41 0x00 shows "(A.)". An empty identification shows the "none" text.
QString identificationText(const std::vector<uint8_t>& id) {
    if (id.empty()) return own(kOwnFlashNone);
    std::string shown;
    for (uint8_t b : id) shown += b >= 0x20 && b < 0x7F ? char(b) : '.';
    return QString::fromStdString(hexByteText(id) + " (" + shown + ")");
}

QString regionText(const FlashRegion& r) {
    char buf[32];
    // At least six upper-case hex digits per end. For example, 0x1000 and 0x1FFF give
    // "001000..001FFF".
    std::snprintf(buf, sizeof buf, "%06" PRIX32 "..%06" PRIX32, r.first, r.last);
    return QString::fromLatin1(buf);
}

QString rangesText(const FlashRecordList& list, uint32_t offset) {
    QStringList parts;
    // The address ranges the list covers after `offset` is applied, joined by spaces, or the
    // "none" text when the list covers nothing.
    for (const FlashRegion& r : summarizeFlashList(list, offset).ranges) parts << regionText(r);
    return parts.isEmpty() ? own(kOwnFlashNone) : parts.join(QStringLiteral(" "));
}

QString countText(int record, int records, size_t bytes, size_t allBytes) {
    // For example, "record 3 of 10, 512 bytes of 2048", in the wording of the two placeholder
    // texts.
    return QString::fromStdString(
        fillPlaceholders(tx(kOwnFlashRecordOf), std::to_string(record), std::to_string(records)) + ", " +
        fillPlaceholders(tx(kOwnFlashBytesOf), std::to_string(bytes), std::to_string(allBytes)));
}

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    // The object name lets the label be found by name, and the text can be selected so it can be
    // copied.
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QLabel* captionLabel(uint32_t text, QWidget* parent) {
    return new QLabel(own(text) + QStringLiteral(":"), parent);
}

}  // namespace

// ---------------------------------------------------------------- confirmation

FlashConfirmDialog::FlashConfirmDialog(const FlashRadio& radio,
                                       const std::vector<std::pair<QString, QString>>& file, QWidget* parent)
    : QDialog(parent) {
    // Shows the radio's details beside the file's above a warning. Load stays disabled until the
    // check box is ticked and turns off again if it is cleared. Cancel is the default button, so
    // Enter cancels.
    setWindowTitle(own(kOwnFlashConfirmCaption));
    setObjectName("flashConfirm");
    auto* layout = new QVBoxLayout(this);
    auto* sides = new QHBoxLayout;
    const auto column = [this](uint32_t title, const std::vector<std::pair<QString, QString>>& rows,
                               const char* name) {
        auto* box = new QGroupBox(own(title), this);
        box->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(box);
        int row = 0;
        for (const auto& [label, value] : rows) {
            grid->addWidget(new QLabel(label + QStringLiteral(":"), box), row, 0, Qt::AlignTop);
            auto* v = new QLabel(value, box);
            v->setTextInteractionFlags(Qt::TextSelectableByMouse);
            grid->addWidget(v, row++, 1, Qt::AlignTop);
        }
        // Values take the spare width, and the stretch after the last row keeps the rows at the
        // top of a column shorter than its neighbour.
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(row, 1);
        return box;
    };
    const QString notRead = own(kOwnFlashNotRead);
    // When `radio.flashModeOnly` is set, firmware version and serial number show the not-read text
    // and a fifth row with the flash version is added.
    std::vector<std::pair<QString, QString>> radioRows = {
        {own(kOwnFlashModel), QString::fromStdString(radio.model)},
        {own(kOwnFlashBand), QString::fromStdString(radio.band)},
        {own(kOwnFlashFirmwareVersion),
         radio.flashModeOnly ? notRead : QString::fromStdString(radio.firmwareVersion)},
        {own(kOwnFlashSerial), radio.flashModeOnly ? notRead : QString::fromStdString(radio.serialNumber)}};
    if (radio.flashModeOnly) radioRows.push_back({own(kOwnFlashVersion), QString::fromStdString(radio.flashVersion)});
    sides->addWidget(column(kOwnFlashRadioColumn, radioRows, "radioSide"), 1);
    sides->addWidget(column(kOwnFlashFileColumn, file, "fileSide"), 1);
    layout->addLayout(sides);

    auto* warning = new QLabel(own(kOwnFlashWarning), this);
    warning->setObjectName("warning");
    warning->setWordWrap(true);
    warning->setFrameShape(QFrame::StyledPanel);
    warning->setMargin(8);
    layout->addWidget(warning);

    checked_ = new QCheckBox(own(kOwnFlashChecked), this);
    checked_->setObjectName("checked");
    layout->addWidget(checked_);

    auto* buttons = new QDialogButtonBox(this);
    load_ = buttons->addButton(own(kOwnFlashLoadButton), QDialogButtonBox::AcceptRole);
    load_->setObjectName("load");
    load_->setEnabled(false);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setText(displayText(kTextCancel));
    cancel->setDefault(true);
    connect(checked_, &QCheckBox::toggled, load_, &QPushButton::setEnabled);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(640);
}

// ---------------------------------------------------------------- load dialog

FlashDialog::FlashDialog(CRadioLink& link, const CRadioData& data, FlashKind kind, QWidget* parent)
    : QDialog(parent), link_(link), data_(data), kind_(kind) {
    build();
}

FlashDialog::FlashDialog(CRadioLink& link, const CRadioData& data, const VoiceRadio& radio,
                         std::vector<std::filesystem::path> folders, QWidget* parent)
    : QDialog(parent), link_(link), data_(data), kind_(FlashKind::voice), folders_(std::move(folders)),
      voiceRadio_(radio) {
    build();
}

FlashDialog::~FlashDialog() = default;

void FlashDialog::build() {
    // Object names such as "1034" or "1405" are control ids, so tests and the help lookup find the
    // controls by number.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 12);
    auto* grid = new QGridLayout;
    int row = 0;
    if (kind_ == FlashKind::voice) {
        setWindowTitle(displayText(kCaptionVoice));
        auto* label = new QLabel(displayText(kTextVoiceLabel), this);
        label->setObjectName("1035");
        languages_ = new QComboBox(this);
        languages_->setObjectName("1034");
        label->setBuddy(languages_);
        // The list holds as many languages as `voiceLanguageCount` gives for the radio's type, and
        // `voiceSelection` picks the one matching the radio's entry.
        const int count = voiceLanguageCount(idRadioType(voiceRadio_.identity));
        for (int i = 0; i < count; ++i) languages_->addItem(displayText(kVoiceLanguages[i].textId));
        // The radio's entry selects only when it is one of the list's.
        languages_->setCurrentIndex(voiceSelection(voiceRadio_.entry, count));
        // Picking another language drops a file chosen by hand, so the file found for the new
        // language in the folders takes over.
        connect(languages_, &QComboBox::currentIndexChanged, this, [this] {
            voiceChosen_.clear();
            updateFileInfo();
            updateWrite();
        });
        grid->addWidget(label, row, 0);
        grid->addWidget(languages_, row++, 1, 1, 2);
        grid->addWidget(captionLabel(kOwnVoiceFileLabel, this), row, 0);
        voicePath_ = valueLabel(this, "voiceFile");
        grid->addWidget(voicePath_, row, 1);
        browse_ = new QPushButton(own(kOwnFlashChooseFile), this);
        browse_->setObjectName("1360");
        browse_->setAutoDefault(false);
        connect(browse_, &QPushButton::clicked, this, &FlashDialog::browse);
        grid->addWidget(browse_, row++, 2);
        voiceFolders_ = valueLabel(this, "voiceFolders");
        voiceFolders_->setWordWrap(true);
        grid->addWidget(voiceFolders_, row++, 1, 1, 2);
    } else {
        // Only firmware has a literal title; the other two kinds use resource texts.
        setWindowTitle(kind_ == FlashKind::firmware ? QStringLiteral("Load Firmware")
                                                    : displayText(kCaptionRomData));
        auto* label = captionLabel(kOwnFlashFile, this);
        path_ = new QLineEdit(this);
        path_->setObjectName("1407");
        path_->setMinimumWidth(360);
        label->setBuddy(path_);
        browse_ = new QPushButton(this);
        browse_->setObjectName("1360");
        browse_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        browse_->setToolTip(own(kOwnFlashChooseFile));
        browse_->setAutoDefault(false);
        connect(browse_, &QPushButton::clicked, this, &FlashDialog::browse);
        // Each edit of the path recomputes the file details and whether Write applies.
        connect(path_, &QLineEdit::textChanged, this, [this] {
            updateFileInfo();
            updateWrite();
        });
        grid->addWidget(label, row, 0);
        grid->addWidget(path_, row, 1);
        grid->addWidget(browse_, row++, 2);
    }
    grid->addWidget(captionLabel(kOwnFlashKind, this), row, 0);
    fileKind_ = valueLabel(this, "kind");
    fileKind_->setText(own(kind_ == FlashKind::firmware  ? kOwnFlashKindFirmware
                           : kind_ == FlashKind::romData ? kOwnFlashKindRomData
                                                         : kOwnFlashKindVoice));
    grid->addWidget(fileKind_, row++, 1, 1, 2);
    // Identification and checksum rows exist only for firmware. For the other kinds these pointers
    // stay null, and `updateFileInfo` returns before touching them.
    if (kind_ == FlashKind::firmware) {
        grid->addWidget(captionLabel(kOwnFlashIdentification, this), row, 0);
        identification_ = valueLabel(this, "identification");
        grid->addWidget(identification_, row++, 1, 1, 2);
        grid->addWidget(captionLabel(kOwnFlashChecksum, this), row, 0);
        checksum_ = valueLabel(this, "checksum");
        grid->addWidget(checksum_, row++, 1, 1, 2);
    }
    grid->addWidget(captionLabel(kOwnFlashPhase, this), row, 0);
    phase_ = valueLabel(this, "phase");
    grid->addWidget(phase_, row++, 1, 1, 2);

    // Two bars: the list being sent in this phase, and the whole load.
    const auto barRow = [&](uint32_t caption, QProgressBar*& bar, QLabel*& count, const char* barName,
                            const char* countName) {
        auto* label = captionLabel(caption, this);
        bar = new QProgressBar(this);
        bar->setObjectName(QString::fromLatin1(barName));
        bar->setTextVisible(false);
        // Range 0..1 at value 0 shows an empty bar until a load sets real ranges.
        bar->setRange(0, 1);
        bar->setValue(0);
        label->setBuddy(bar);
        count = valueLabel(this, countName);
        grid->addWidget(label, row, 0);
        grid->addWidget(bar, row++, 1, 1, 2);
        grid->addWidget(count, row++, 1, 1, 2);
    };
    barRow(kOwnFlashPhaseBar, phaseBar_, phaseCount_, "phaseBar", "phaseCount");
    // The total bar's object name is the control id of that kind's progress control.
    barRow(kOwnFlashTotalBar, bar_, totalCount_,
           kind_ == FlashKind::firmware ? "1418" : kind_ == FlashKind::romData ? "1408" : "1406", "totalCount");
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto* buttons = new QDialogButtonBox(this);
    write_ = buttons->addButton(displayText(kTextWrite), QDialogButtonBox::ActionRole);
    write_->setObjectName("1405");
    // Write is the default button; the other buttons drop auto-default so Enter never triggers
    // them.
    write_->setDefault(true);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    cancel_->setText(displayText(kTextCancel));
    cancel_->setObjectName("2");
    cancel_->setAutoDefault(false);
    connect(write_, &QPushButton::clicked, this, &FlashDialog::write);
    connect(cancel_, &QPushButton::clicked, this, &FlashDialog::cancelClicked);
    help_ = buttons->addButton(QDialogButtonBox::Help);
    help_->setText(displayText(kTextHelp));
    help_->setIcon(helpIcon(help_));
    help_->setObjectName("3");
    help_->setAutoDefault(false);
    // The help context follows the kind, for both the Help button and the key that `addHelpKey`
    // sets up.
    const int context = kind_ == FlashKind::voice     ? kVoiceHelp
                        : kind_ == FlashKind::romData ? kRomDataHelp
                                                      : kFirmwareHelp;
    connect(help_, &QPushButton::clicked, this, [context] { HelpWindow::instance().showContext(context); });
    addHelpKey(this, context);
    layout->addWidget(buttons);
    setMinimumWidth(520);
    // First fill: file details, the idle phase text, and whether Write applies.
    updateFileInfo();
    updateProgress();
    updateWrite();
}

void FlashDialog::browse() {
    // A cancelled chooser changes nothing. For voice, the chosen file overrides the folder lookup;
    // for the other kinds it goes into the path field, whose `textChanged` updates the details.
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), QStringLiteral("*.hex"),
                                                        QStringLiteral("Command Files (*.hex)"));
    if (chosen.isEmpty()) return;
    if (kind_ == FlashKind::voice) {
        voiceChosen_ = chosen;
        updateFileInfo();
        updateWrite();
    } else {
        setPath(chosen);
    }
}

void FlashDialog::setPath(const QString& path) {
    // `path_` exists only for firmware and ROM data, so a voice dialog stores the path as its
    // hand-chosen file.
    if (path_) {
        path_->setText(path);
    } else {
        voiceChosen_ = path;
        updateFileInfo();
        updateWrite();
    }
}

// A file chosen by hand wins. Otherwise the current language's file is searched in `folders_`;
// empty when none is found or for the other kinds.
QString FlashDialog::voiceFile() const {
    if (kind_ != FlashKind::voice) return {};
    if (!voiceChosen_.isEmpty()) return voiceChosen_;
    const auto found = findVoiceFile(languages_->currentIndex(), folders_);
    return found ? QString::fromStdString(found->string()) : QString();
}

std::filesystem::path FlashDialog::chosenPath() const {
    if (kind_ == FlashKind::voice) return voiceFile().toStdString();
    return path_->text().toStdString();
}

void FlashDialog::updateFileInfo() {
    if (kind_ == FlashKind::voice) {
        const int index = languages_->currentIndex();
        QStringList folders;
        for (const std::filesystem::path& f : folders_)
            folders << QString::fromStdString(f.lexically_normal().string());
        // The voice row shows the file when one is found, else the not-found text naming the
        // language's file when the index is in range, else the no-file text. The searched folders
        // show only while no file is chosen by hand.
        const QString file = voiceFile();
        if (!file.isEmpty())
            voicePath_->setText(file);
        else if (index >= 0 && index < static_cast<int>(kVoiceLanguages.size()))
            voicePath_->setText(QString::fromStdString(
                fillPlaceholders(tx(kOwnVoiceNotFound), kVoiceLanguages[index].fileName, {})));
        else
            voicePath_->setText(own(kOwnFlashNoFile));
        voiceFolders_->setText(QString::fromStdString(
            fillPlaceholders(tx(kOwnVoiceLookedIn), folders.join(QStringLiteral(", ")).toStdString(), {})));
        voiceFolders_->setVisible(voiceChosen_.isEmpty());
        return;
    }
    if (kind_ != FlashKind::firmware) return;
    // Identification and checksum are cleared first, so they stay empty unless the path is a
    // regular file, reads within the size limit and parses; ROM data shows neither.
    identification_->clear();
    checksum_->clear();
    const std::filesystem::path path = chosenPath();
    std::error_code ec;
    // The error-code form makes a missing or unreadable path count as not a file instead of
    // throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return;
    // Shown as soon as a file is chosen; a damaged file is refused at Write.
    const std::optional<std::string> text = readText(path);
    if (!text) return;
    const FirmwareFileResult r = readFirmwareFile(*text);
    if (r.error) return;
    identification_->setText(identificationText(r.file.identification));
    checksum_->setText(QString::fromStdString(hexByteText(r.file.checksum)));
}

void FlashDialog::updateProgress() {
    // Before any load exists, the phase line shows the kind's first phase with its region in place
    // of "<<x>>", and both counts are blank.
    if (!load_) {
        phase_->setText(own(kind_ == FlashKind::firmware ? kOwnFlashPhaseBoot : kind_ == FlashKind::romData
                                                                                   ? kOwnFlashPhaseRomData
                                                                                   : kOwnFlashPhaseVoice)
                            .replace(QStringLiteral("<<x>>"),
                                     regionText(kind_ == FlashKind::voice ? kVoiceRegion : kRomDataRegion)));
        phaseCount_->setText(QString());
        totalCount_->setText(QString());
        return;
    }
    const CFlashLoad::Position p = load_->position();
    uint32_t phaseText = kOwnFlashPhaseRomData;
    if (kind_ == FlashKind::voice) phaseText = kOwnFlashPhaseVoice;
    // Firmware loads three lists in turn: list 0 is the boot block, list 1 the function image, and
    // any later list the correction.
    if (kind_ == FlashKind::firmware)
        phaseText = p.list == 0 ? kOwnFlashPhaseBoot : p.list == 1 ? kOwnFlashPhaseFunction : kOwnFlashPhaseCorrection;
    phase_->setText(QString::fromStdString(fillPlaceholders(
        tx(phaseText), regionText(kind_ == FlashKind::voice ? kVoiceRegion : kRomDataRegion).toStdString(), {})));
    // A maximum of at least 1 keeps an empty list from giving range 0..0, which a `QProgressBar`
    // shows as a busy indicator. For example, 0 records give 0..1 at value 0.
    phaseBar_->setRange(0, std::max(p.records, 1));
    phaseBar_->setValue(p.record);
    phaseCount_->setText(countText(p.record, p.records, p.bytes, p.listBytes));
    bar_->setRange(0, std::max(load_->recordCount(), 1));
    bar_->setValue(load_->recordsDone());
    totalCount_->setText(countText(load_->recordsDone(), load_->recordCount(), load_->bytesDone(), load_->byteCount()));
}

void FlashDialog::updateWrite() {
    if (busy_) return;
    // Voice needs a selected language or a hand-chosen file, and the other kinds need a non-empty
    // path. Whether that file exists is checked only at Write.
    write_->setEnabled(kind_ == FlashKind::voice ? languages_->currentIndex() >= 0 || !voiceChosen_.isEmpty()
                                                 : !path_->text().isEmpty());
}

void FlashDialog::setBusy(bool busy) {
    busy_ = busy;
    // Null controls are skipped, since `path_` exists only for firmware and ROM data and
    // `languages_` only for voice. Cancel is not in the list; `write` and `step` handle it
    // themselves. Leaving busy works out Write's state again rather than just enabling it.
    for (QWidget* w : {static_cast<QWidget*>(path_), static_cast<QWidget*>(browse_),
                       static_cast<QWidget*>(languages_), static_cast<QWidget*>(write_),
                       static_cast<QWidget*>(help_)})
        if (w) w->setEnabled(!busy);
    if (!busy) updateWrite();
}

bool FlashDialog::readFile() {
    const bool firmware = kind_ == FlashKind::firmware;
    // A refusal shows a stop message whose detail carries the reason. Firmware uses a fixed
    // wording; the other kinds name the file.
    const auto refuse = [this, firmware](const std::string& name, const std::string& why) {
        Message m;
        if (firmware) {
            m.literal = "Invalid firmware file...";
        } else {
            m.textId = kOwnFlashFileRefused;
            m.x = name;
        }
        m.captionId = kCaptionError;
        m.style = kMsgIconStop;
        m.detail = why;
        dlu::showMessage(this, m);
    };
    std::filesystem::path path = chosenPath();
    // No voice file was found in any folder: the refusal names the language's file when the index
    // is in range, with the reason from `voiceFileMissingText`.
    if (kind_ == FlashKind::voice && path.empty()) {
        const int index = languages_->currentIndex();
        const std::string name =
            index >= 0 && index < static_cast<int>(kVoiceLanguages.size()) ? kVoiceLanguages[index].fileName : "";
        refuse(name, voiceFileMissingText(index, folders_));
        return false;
    }
    const std::string name = path.filename().string();
    const std::optional<std::string> text = readText(path);
    if (!text) {
        refuse(name, path.string() + ": cannot be read");
        return false;
    }
    // The raw bytes and the path are kept for the confirmation and for the log's SHA-256.
    fileBytes_.assign(text->begin(), text->end());
    loadedPath_ = path;
    if (firmware) {
        const FirmwareFileResult r = readFirmwareFile(*text);
        if (r.error) {
            refuse(name, r.error->text());
            return false;
        }
        firmware_ = r.file;
        return true;
    }
    const HexFileResult r = readHexFile(*text);
    if (r.error) {
        refuse(name, r.error->text());
        return false;
    }
    // Records outside the region the radio keeps for this data would
    // overwrite its firmware.
    const FlashRegion region = kind_ == FlashKind::voice ? kVoiceRegion : kRomDataRegion;
    // For example, one stray record reads "1 record lies outside…", and a count of 3 reads "3
    // records lie…", below the summary line of the file's records.
    if (const size_t outside = recordsOutside(r.records, region)) {
        refuse(name, flashListLine("records", r.records, 0) + "\n" + std::to_string(outside) +
                         (outside == 1 ? " record lies" : " records lie") +
                         " outside the region this data belongs to");
        return false;
    }
    records_ = r.records;
    return true;
}

bool FlashDialog::identifyRadio() {
    int code = 0;
    // A failed identification shows the link's message only when `composeLinkMessage` produces
    // one.
    if (!identifyFlashRadio(link_, data_, radio_, code)) {
        Message m;
        if (composeLinkMessage(code, m, link_)) dlu::showMessage(this, m);
        return false;
    }
    if (kind_ != FlashKind::firmware) return true;
    // Firmware only: a file whose identification names another model than the radio's is refused,
    // naming both models and their codes.
    if (const auto other = otherModelInFile(firmware_.identification, radio_.identity)) {
        Message m;
        m.set(kOwnFlashOtherModel, kCaptionError, kMsgIconStop);
        m.x = modelCodeName(*other) + " (" + *other + ")";
        m.y = radio_.model + " (" + std::string(idModelCode(radio_.identity)) + ")";
        dlu::showMessage(this, m);
        return false;
    }
    return true;
}

bool FlashDialog::confirm() {
    std::vector<std::pair<QString, QString>> file;
    file.push_back({own(kOwnFlashFile), QString::fromStdString(loadedPath_.filename().string())});
    file.push_back({own(kOwnFlashKind), fileKind_->text()});
    QString records;
    if (kind_ == FlashKind::firmware) {
        file.push_back({own(kOwnFlashIdentification), identificationText(firmware_.identification)});
        file.push_back({own(kOwnFlashChecksum), QString::fromStdString(hexByteText(firmware_.checksum))});
        // The boot block's ranges are summarised with `kBootBlockOffset`, the other two lists with
        // none.
        file.push_back({own(kOwnFlashRegions), rangesText(firmware_.bootBlock, kBootBlockOffset) + QStringLiteral(" ") +
                                                   rangesText(firmware_.functionImage, 0) + QStringLiteral(" ") +
                                                   rangesText(firmware_.romCorrection, 0)});
        // The record count and byte total add up all three firmware lists.
        const size_t n = firmware_.bootBlock.size() + firmware_.functionImage.size() + firmware_.romCorrection.size();
        size_t bytes = 0;
        for (const FlashRecordList* l : {&firmware_.bootBlock, &firmware_.functionImage, &firmware_.romCorrection})
            bytes += summarizeFlashList(*l, 0).bytes;
        records = QString::fromStdString(recordsAndBytesText(n, bytes));
    } else {
        file.push_back({own(kOwnFlashRegions), rangesText(records_, 0)});
        const FlashListSummary s = summarizeFlashList(records_, 0);
        records = QString::fromStdString(recordsAndBytesText(s.records, s.bytes));
    }
    file.push_back({own(kOwnFlashRecords), records});
    FlashConfirmDialog dialog(radio_, file, this);
    return dialog.exec() == QDialog::Accepted;
}

void FlashDialog::write() {
    // The guard stops a second run from Enter or a click while a load is already under way.
    if (busy_ || !write_->isEnabled()) return;
    setBusy(true);
    // Cancel is off during file check, identification and confirmation, so it cannot run during
    // these steps.
    cancel_->setEnabled(false);
    // A damaged file is refused before the port is opened, and closes the dialog.
    if (!readFile()) {
        setBusy(false);
        cancel_->setEnabled(true);
        // A refused file closes the dialog; a failed identification or a declined confirmation
        // only returns it to idle.
        QDialog::reject();
        return;
    }
    const bool go = identifyRadio() && confirm();
    cancel_->setEnabled(true);
    if (!go) {
        setBusy(false);
        return;
    }
    switch (kind_) {
        case FlashKind::firmware:
            load_ = std::make_unique<CFlashLoad>(CFlashLoad::firmware(link_, data_, firmware_));
            break;
        case FlashKind::romData:
            load_ = std::make_unique<CFlashLoad>(CFlashLoad::romData(link_, data_, records_));
            break;
        case FlashKind::voice:
            load_ = std::make_unique<CFlashLoad>(CFlashLoad::voice(link_, data_, records_));
            break;
    }
    updateProgress();
    // During link waits the pump processes events in 20 ms slices, so the window stays responsive;
    // the first step is queued on the event loop.
    link_.setMessagePump([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); });
    QTimer::singleShot(0, this, &FlashDialog::step);
}

void FlashDialog::cancelClicked() {
    if (!busy_) {
        QDialog::reject();
        return;
    }
    // While busy without a load (identifying or confirming), or while the stop question is open,
    // Cancel does nothing.
    if (!load_ || asking_) return;
    // Before anything reached the flash the load simply stops; once it has,
    // the radio needs a new load, so it asks again. Either way the load
    // stops between records, never inside one.
    if (load_->touched()) {
        // `asking_` holds back `step` while the question is open; after the answer the load is
        // checked again before it is asked to stop.
        asking_ = true;
        Message m;
        m.set(kOwnFlashStopQuestion, kCaptionWarning, kMsgYesNo | kMsgIconWarning | kMsgDefault2);
        const bool stop = dlu::showMessage(this, m) == kAnswerYes;
        asking_ = false;
        if (!stop || !load_) return;
    }
    load_->requestCancel();
}

void FlashDialog::step() {
    if (!load_) return;
    // Nothing goes out while the stop question waits for its answer.
    if (asking_) {
        // Polls again after 20 ms until the question is answered.
        QTimer::singleShot(20, this, &FlashDialog::step);
        return;
    }
    FlashState s = load_->advance();
    updateProgress();
    if (s == FlashState::running) {
        QTimer::singleShot(0, this, &FlashDialog::step);
        return;
    }
    if (s == FlashState::failed) {
        // Retry tries the failed part again, and any other answer cancels. Stepping then goes on,
        // so the load reports its final state through the same path.
        if (dlu::showMessage(this, load_->message()) == kAnswerRetry)
            load_->retry();
        else
            load_->cancel();
        QTimer::singleShot(0, this, &FlashDialog::step);
        return;
    }
    // The load has ended, as done or stopped. The pump is removed, the result is logged and its
    // message shown, and `busy_` is cleared so `accept` and `reject` are no longer held back.
    link_.setMessagePump({});
    logLoad();
    dlu::showMessage(this, load_->message());
    busy_ = false;
    if (s == FlashState::done)
        QDialog::accept();
    else
        QDialog::reject();
}

void FlashDialog::logLoad() {
    // Logs nothing without a log folder or a load. Each entry holds the local time, port, model
    // and identity in hex, serial number, file name, the SHA-256 of the bytes read, and the
    // result's text.
    if (logFolder_.empty() || !load_) return;
    FlashLoadEntry e;
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &e.when);
    e.port = link_.deviceName();
    e.radio = radio_.model + " " + hexByteText({radio_.identity.begin(), radio_.identity.end()});
    e.serial = radio_.serialNumber;
    e.file = loadedPath_.filename().string();
    e.sha256 = sha256Hex(fileBytes_);
    e.result = messageText(load_->message());
    // A failed append warns with the full path of the log file.
    if (!appendFlashLoadLog(logFolder_, e))
        dlu::showMessage(this, kOwnFlashLogNotWritten, kCaptionWarning, kMsgIconWarning,
                         (std::filesystem::path(logFolder_) / kFlashLoadLogName).string());
}

void FlashDialog::reject() {
    if (busy_) {
        // Escape while loading is the Cancel button.
        if (load_) cancelClicked();
        return;
    }
    QDialog::reject();
}

void FlashDialog::closeEvent(QCloseEvent* event) {
    // While busy the window cannot be closed.
    if (busy_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void runLoadVoice(QWidget* parent, CRadioLink& link, const CRadioData& data,
                  std::vector<std::filesystem::path> folders, std::string logFolder) {
    VoiceRadio radio;
    int code = 0;
    // The radio's voice details are asked for before the dialog opens; if that fails, the link's
    // message (if any) is shown and no dialog appears.
    if (!queryVoiceRadio(link, data, radio, code)) {
        Message m;
        if (composeLinkMessage(code, m, link)) dlu::showMessage(parent, m);
        return;
    }
    FlashDialog dialog(link, data, radio, std::move(folders), parent);
    dialog.setLogFolder(std::move(logFolder));
    dialog.exec();
}

}  // namespace dlu
