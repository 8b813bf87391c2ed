#include "app/qt/flash_dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <fstream>
#include <iterator>

#include "app/qt/help_window.h"
#include "link/link_errors.h"
#include "model/model_catalogue.h"
#include "model/own_texts.h"
#include "model/text_source.h"
#include "platform/qt/message_box.h"

namespace dlu {

namespace {

constexpr uint32_t kTextWrite = 10003046;
constexpr uint32_t kCaptionRomData = 10031001;
constexpr uint32_t kCaptionVoice = 10030001;
constexpr uint32_t kTextVoiceLabel = 10030002;
constexpr int kVoiceHelp = 65826;

// A HEX file holds at most a few megabytes: the radio's flash is 1 MB.
constexpr std::streamsize kHexFileMaxBytes = 16 << 20;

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

Message refusal(const char* literal, const std::string& why) {
    Message m;
    m.literal = literal;
    m.captionId = kCaptionError;
    m.style = kMsgIconStop;
    m.detail = why;
    return m;
}

}  // namespace

FlashDialog::FlashDialog(CRadioLink& link, const CRadioData& data, FlashKind kind, QWidget* parent)
    : QDialog(parent), link_(link), data_(data), kind_(kind) {
    build();
}

FlashDialog::FlashDialog(CRadioLink& link, const CRadioData& data, const VoiceRadio& radio,
                         std::vector<std::filesystem::path> folders, QWidget* parent)
    : QDialog(parent), link_(link), data_(data), kind_(FlashKind::voice), folders_(std::move(folders)),
      radio_(radio) {
    build();
}

FlashDialog::~FlashDialog() = default;

void FlashDialog::build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 12);
    if (kind_ == FlashKind::voice) {
        setWindowTitle(displayText(kCaptionVoice));
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(displayText(kTextVoiceLabel), this);
        label->setObjectName("1035");
        languages_ = new QComboBox(this);
        languages_->setObjectName("1034");
        const int count = voiceLanguageCount(idRadioType(radio_.identity));
        for (int i = 0; i < count; ++i) languages_->addItem(displayText(kVoiceLanguages[i].textId));
        // The radio's entry selects only when it is one of the list's.
        languages_->setCurrentIndex(voiceSelection(radio_.entry, count));
        connect(languages_, &QComboBox::currentIndexChanged, this, &FlashDialog::updateWrite);
        row->addWidget(label);
        row->addWidget(languages_, 1);
        layout->addLayout(row);
    } else {
        setWindowTitle(kind_ == FlashKind::firmware ? QStringLiteral("Load Firmware")
                                                    : displayText(kCaptionRomData));
        auto* row = new QHBoxLayout;
        path_ = new QLineEdit(this);
        path_->setObjectName("1407");
        path_->setMinimumWidth(320);
        browse_ = new QPushButton(this);
        browse_->setObjectName("1360");
        browse_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        connect(browse_, &QPushButton::clicked, this, &FlashDialog::browse);
        connect(path_, &QLineEdit::textChanged, this, &FlashDialog::updateWrite);
        row->addWidget(path_, 1);
        row->addWidget(browse_);
        layout->addLayout(row);
    }
    bar_ = new QProgressBar(this);
    bar_->setObjectName(kind_ == FlashKind::firmware ? "1418" : kind_ == FlashKind::romData ? "1408" : "1406");
    bar_->setTextVisible(false);
    bar_->setValue(0);
    layout->addWidget(bar_);

    auto* buttons = new QDialogButtonBox(this);
    write_ = buttons->addButton(displayText(kTextWrite), QDialogButtonBox::ActionRole);
    write_->setObjectName("1405");
    write_->setDefault(true);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    cancel_->setText(displayText(kTextCancel));
    cancel_->setObjectName("2");
    connect(write_, &QPushButton::clicked, this, &FlashDialog::write);
    connect(cancel_, &QPushButton::clicked, this, &FlashDialog::reject);
    if (kind_ != FlashKind::firmware) {
        help_ = buttons->addButton(QDialogButtonBox::Help);
        help_->setText(displayText(kTextHelp));
        help_->setObjectName("3");
        help_->setAutoDefault(false);
        // Load ROM Data has no help page; its button stays hidden.
        help_->setVisible(kind_ == FlashKind::voice);
        connect(help_, &QPushButton::clicked, this, [] { HelpWindow::instance().showContext(kVoiceHelp); });
        if (kind_ == FlashKind::voice) addHelpKey(this, kVoiceHelp);
    }
    layout->addWidget(buttons);
    updateWrite();
}

void FlashDialog::browse() {
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), QStringLiteral("*.hex"),
                                                        QStringLiteral("Command Files (*.hex)"));
    if (!chosen.isEmpty()) setPath(chosen);
}

void FlashDialog::setPath(const QString& path) {
    if (path_) path_->setText(path);
}

void FlashDialog::updateWrite() {
    if (busy_) return;
    write_->setEnabled(kind_ == FlashKind::voice ? languages_->currentIndex() >= 0
                                                 : !path_->text().isEmpty());
}

void FlashDialog::setBusy(bool busy) {
    busy_ = busy;
    for (QWidget* w : {static_cast<QWidget*>(path_), static_cast<QWidget*>(browse_),
                       static_cast<QWidget*>(languages_), static_cast<QWidget*>(write_),
                       static_cast<QWidget*>(cancel_), static_cast<QWidget*>(help_)})
        if (w) w->setEnabled(!busy);
    if (!busy) updateWrite();
}

bool FlashDialog::readFile() {
    std::filesystem::path path;
    const bool firmware = kind_ == FlashKind::firmware;
    const char* bad = firmware ? "Invalid firmware file..." : "OnWrite::Hex file NG";
    if (kind_ == FlashKind::voice) {
        const int index = languages_->currentIndex();
        const auto found = findVoiceFile(index, folders_);
        if (!found) {
            dlu::showMessage(this, refusal(bad, voiceFileMissingText(index, folders_)));
            return false;
        }
        path = *found;
    } else {
        path = path_->text().toStdString();
    }
    const std::optional<std::string> text = readText(path);
    if (!text) {
        dlu::showMessage(this, refusal(bad, path.string() + ": cannot be read"));
        return false;
    }
    if (firmware) {
        const FirmwareFileResult r = readFirmwareFile(*text);
        if (r.error) {
            dlu::showMessage(this, refusal(bad, r.error->text()));
            return false;
        }
        firmware_ = r.file;
        return true;
    }
    const HexFileResult r = readHexFile(*text);
    if (r.error) {
        dlu::showMessage(this, refusal(bad, r.error->text()));
        return false;
    }
    // Records outside the region the radio keeps for this data would
    // overwrite its firmware.
    const FlashRegion region = kind_ == FlashKind::voice ? kVoiceRegion : kRomDataRegion;
    if (const size_t outside = recordsOutside(r.records, region)) {
        dlu::showMessage(this, refusal(bad, flashListLine("records", r.records, 0) + "\n" +
                                                std::to_string(outside) +
                                                (outside == 1 ? " record lies" : " records lie") +
                                                " outside the region this data belongs to"));
        return false;
    }
    records_ = r.records;
    return true;
}

bool FlashDialog::confirm() {
    Message m;
    m.set(kOwnFlashConfirm, 0, kMsgOkCancel | kMsgIconQuestion | kMsgDefault2);
    m.x = kind_ == FlashKind::firmware ? firmwarePlanText(firmware_) : flashListLine("records", records_, 0);
    return dlu::showMessage(this, m) == kAnswerOk;
}

void FlashDialog::write() {
    if (busy_ || !write_->isEnabled()) return;
    setBusy(true);
    // A damaged file is refused before the port is opened, and closes the dialog.
    if (!readFile()) {
        setBusy(false);
        QDialog::reject();
        return;
    }
    if (!confirm()) {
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
    bar_->setRange(0, load_->recordCount());
    bar_->setValue(0);
    link_.setMessagePump([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); });
    QTimer::singleShot(0, this, &FlashDialog::step);
}

void FlashDialog::step() {
    FlashState s = load_->advance();
    bar_->setValue(load_->recordsDone());
    if (s == FlashState::running) {
        QTimer::singleShot(0, this, &FlashDialog::step);
        return;
    }
    if (s == FlashState::failed) {
        if (dlu::showMessage(this, load_->message()) == kAnswerRetry)
            load_->retry();
        else
            load_->cancel();
        QTimer::singleShot(0, this, &FlashDialog::step);
        return;
    }
    link_.setMessagePump({});
    dlu::showMessage(this, load_->message());
    busy_ = false;
    if (s == FlashState::done)
        QDialog::accept();
    else
        QDialog::reject();
}

void FlashDialog::reject() {
    if (busy_) return;  // the load cannot be left half-way by Escape or the close box
    QDialog::reject();
}

void FlashDialog::closeEvent(QCloseEvent* event) {
    if (busy_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void runLoadVoice(QWidget* parent, CRadioLink& link, const CRadioData& data,
                  std::vector<std::filesystem::path> folders) {
    VoiceRadio radio;
    int code = 0;
    if (!queryVoiceRadio(link, data, radio, code)) {
        Message m;
        if (composeLinkMessage(code, m, link)) dlu::showMessage(parent, m);
        return;
    }
    FlashDialog dialog(link, data, radio, std::move(folders), parent);
    dialog.exec();
}

}  // namespace dlu
