#include "app/qt/com_port_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSerialPortInfo>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/qt/help_window.h"
#include "link/comm_port.h"
#include "link/port_probe.h"
#include "platform/posix/serial_by_id.h"
#include "platform/qt/message_box.h"

namespace dlu {

constexpr int kComPortHelpContext = 65816;
// A stable name runs to some 90 characters: the list has room for a little more
// where the screen allows (a window opens at most two thirds of the screen
// wide) and shortens a longer name in its middle, keeping the folder and the
// interface and port at its end; the adapter's description stands below it.
constexpr int kShownPathChars = 100;
constexpr int kButtonAndMargins = 120;  // the radio mark, the frame, the dialog's margins

namespace {
QString shownPath(const QString& path, const QWidget& dialog) {
    const QFontMetrics metrics = dialog.fontMetrics();
    int room = metrics.averageCharWidth() * kShownPathChars;
    if (const QScreen* screen = dialog.screen())
        room = std::min(room, screen->availableGeometry().width() * 2 / 3 - kButtonAndMargins);
    return metrics.elidedText(path, Qt::ElideMiddle, room);
}
}  // namespace

// A USB adapter is listed under its stable name, so two cables on one bench
// keep their names whichever appeared first; adapters the system's port list
// does not know (a stand-in folder of links) are listed when their device exists.
QStringList ComPortDialog::availablePorts() {
    const std::vector<SerialLink> links = serialLinks(serialLinkFolder());
    QStringList paths;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const std::string stable = stableSerialName(links, info.systemLocation().toStdString());
        paths << (stable.empty() ? info.systemLocation() : QString::fromStdString(stable));
    }
    for (const SerialLink& link : links) {
        const QString name = QString::fromStdString(link.stableName);
        std::error_code ec;
        if (!paths.contains(name) && std::filesystem::exists(link.device, ec)) paths << name;
    }
    paths.sort();
    return paths;
}

// The adapter's description and serial number as the system reports them,
// else as its stable name tells them; empty for a port without either.
QString ComPortDialog::portDetails(const QString& path) {
    const std::vector<SerialLink> links = serialLinks(serialLinkFolder());
    QString device = path;
    const SerialLink* link = nullptr;
    for (const SerialLink& l : links)
        if (QString::fromStdString(l.stableName) == path) {
            link = &l;
            device = QString::fromStdString(l.device);
        }
    QString description, serial;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (info.systemLocation() == device) {
            description = info.description();
            serial = info.serialNumber();
        }
    if (link && description.isEmpty()) description = QString::fromStdString(link->description);
    if (link && serial.isEmpty()) serial = QString::fromStdString(link->serialNumber);
    QStringList parts;
    if (!description.isEmpty()) parts << description;
    if (!serial.isEmpty()) parts << QStringLiteral("S/N %1").arg(serial);
    if (link) parts << device;
    return parts.join(QStringLiteral(" \u00b7 "));
}

ComPortDialog::ComPortDialog(CCommPort& port, SerialDevice* device, QWidget* parent,
                             QStringList candidates)
    : QDialog(parent), port_(port), device_(device), candidates_(std::move(candidates)) {
    setWindowTitle(displayText(10005002));
    // A port remembered by its device path is shown under its stable name
    // when it has one now.
    QString current = QString::fromStdString(port_.deviceName());
    const std::string stable = stableSerialName(serialLinks(serialLinkFolder()), current.toStdString());
    if (!stable.empty() && candidates_.contains(QString::fromStdString(stable)))
        current = QString::fromStdString(stable);
    current_ = current;
    if (!current.isEmpty() && !candidates_.contains(current)) candidates_.prepend(current);

    auto* layout = new QVBoxLayout(this);
    group_ = new QGroupBox(displayText(10005003), this);
    group_->setObjectName("1033");
    groupLayout_ = new QVBoxLayout(group_);
    choice_ = new QButtonGroup(this);
    for (const QString& path : candidates_) {
        auto* b = new QRadioButton(displayText(10001033) + " " + shownPath(path, *this), group_);
        b->setProperty("devicePath", path);
        b->setToolTip(path);  // the whole name, however the list shortened it
        b->setEnabled(false);  // until the scan has opened it
        choice_->addButton(b);
        groupLayout_->addWidget(b);
        buttons_ << b;
        if (const QString details = portDetails(path); !details.isEmpty()) {
            auto* label = new QLabel(details, group_);
            label->setObjectName("portDetails");
            label->setIndent(QFontMetrics(font()).horizontalAdvance(QStringLiteral("MM")));
            label->setForegroundRole(QPalette::PlaceholderText);
            groupLayout_->addWidget(label);
        }
    }
    if (candidates_.isEmpty()) groupLayout_->addWidget(new QLabel(QStringLiteral("-"), group_));
    layout->addWidget(group_);

    auto* typed = new QHBoxLayout();
    typed->addWidget(new QLabel(displayText(10001033), this));
    path_ = new QLineEdit(current, this);
    path_->setObjectName("devicePath");
    path_->setMinimumWidth(220);
    path_->setToolTip(current);
    connect(path_, &QLineEdit::textChanged, path_, &QWidget::setToolTip);
    typed->addWidget(path_, 1);
    layout->addLayout(typed);
    connect(choice_, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* b) { path_->setText(b->property("devicePath").toString()); });

    auto* buttons = labelledButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    addHelpButton(this, buttons, kComPortHelpContext);
    connect(buttons, &QDialogButtonBox::accepted, this, &ComPortDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(340);
}

void ComPortDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The scan runs once the window is on the screen.
    if (!scanStarted_) {
        scanStarted_ = true;
        QTimer::singleShot(0, this, &ComPortDialog::scan);
    }
}

void ComPortDialog::scan() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    const int rememberedNumber = port_.portNumber();
    const std::string rememberedName = port_.portNameSetting();
    const std::string remembered = current_.toStdString();
    const bool wasOpen = port_.isOpen();
    if (wasOpen) port_.close();

    for (QRadioButton* b : buttons_) {
        const std::string path = b->property("devicePath").toString().toStdString();
        port_.setPortName(path);
        port_.busyWait(50);
        bool usable = false;
        if (port_.setOpen(true)) {
            usable = port_.isRs232() || (device_ && isUsableSerialLine(device_->kind(), path));
            // Every port the scan opened is closed again.
            port_.close();
        }
        b->setEnabled(usable);
        if (usable && path == remembered) b->setChecked(true);
    }

    port_.setPortNumber(rememberedNumber);
    port_.setPortName(rememberedName);
    if (wasOpen) port_.setOpen(true);
    // Input made during the scan reaches a disabled window and is dropped.
    QCoreApplication::processEvents();
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    scanned_ = true;
}

void ComPortDialog::accept() {
    QString chosen;
    for (QRadioButton* b : buttons_)
        if (b->isChecked() && b->isEnabled()) {
            chosen = b->property("devicePath").toString();
            break;
        }
    const QString typed = path_->text().trimmed();
    if (!typed.isEmpty() && typed != chosen) chosen = typed;  // a path typed by hand wins
    if (!chosen.isEmpty()) port_.setPortName(chosen.toStdString());
    QDialog::accept();
}

}  // namespace dlu
