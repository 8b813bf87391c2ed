// The message code dialog on the offscreen platform against the simulated
// radio: codes are typed into masked fields, and the code the radio holds is
// never put into one.

#include "app/qt/message_dialogs.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "forms/qt/form_controls.h"
#include "link/counting_clock.h"
#include "link/sim_process.h"
#include "model/model_catalogue.h"
#include "modal_driver.h"
#include "platform/qt_serial_port.h"

namespace dlu {
namespace {

struct Radio {
    explicit Radio(std::vector<std::string> args) : sim([&] {
        args.push_back("--fast");
        return args;
    }()) {
        link.setPortName(sim.path());
        data.newImage(modelEntry(0).identity(0), 1, false);
    }
    test::SimProcess sim;
    QtSerialPort device;
    test::CountingClock clock;
    CRadioLink link{device, clock};
    CRadioData data;
};

TEST(MessageCodeDialog, TheOldCodeIsTypedMaskedIntoAnEmptyField) {
    Radio r({"--message-code", "1234"});
    test::MessageLog log;
    CMessageCode procedure(r.link, r.data);
    ASSERT_FALSE(procedure.open().close);
    MessageCodeDialog dialog(procedure);
    for (CInputCharEdit* e : {dialog.oldEdit(), dialog.newEdit(), dialog.confirmEdit()})
        EXPECT_EQ(e->echoMode(), QLineEdit::Password) << e->objectName().toStdString();
    EXPECT_TRUE(dialog.oldEdit()->text().isEmpty());
    EXPECT_TRUE(dialog.oldEdit()->isEnabled());

    // The confirmation follows the new code.
    EXPECT_FALSE(dialog.confirmEdit()->isEnabled());
    QTest::keyClicks(dialog.newEdit(), "5x5");  // digits only
    EXPECT_EQ(dialog.newEdit()->text(), "55");
    QTest::keyClicks(dialog.confirmEdit(), "55");
    dialog.newEdit()->clear();
    EXPECT_FALSE(dialog.confirmEdit()->isEnabled());
    EXPECT_TRUE(dialog.confirmEdit()->text().isEmpty());

    QTest::keyClicks(dialog.oldEdit(), "9999");
    QTest::keyClicks(dialog.newEdit(), "55");
    QTest::keyClicks(dialog.confirmEdit(), "55");
    dialog.write();  // the radio refuses the old code
    EXPECT_EQ(log.texts(), (std::vector<uint32_t>{10008063}));
    EXPECT_TRUE(dialog.oldEdit()->text().isEmpty());
    EXPECT_TRUE(dialog.isVisible() || dialog.result() != QDialog::Accepted);

    QTest::keyClicks(dialog.oldEdit(), "1234");
    dialog.write();
    EXPECT_EQ(log.texts(), (std::vector<uint32_t>{10008063, 10008065}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(MessageCodeDialog, WithoutACodeInTheRadioThereIsNoOldCodeToType) {
    Radio r({});
    CMessageCode procedure(r.link, r.data);
    const MessageOutcome opened = procedure.open();
    ASSERT_FALSE(opened.close);
    EXPECT_EQ(opened.message.textId, 10008083u);
    MessageCodeDialog dialog(procedure);
    EXPECT_FALSE(dialog.oldEdit()->isEnabled());
    EXPECT_TRUE(dialog.oldEdit()->text().isEmpty());
}

TEST(MessageWriteDialog, TheCodeIsTypedMasked) {
    Radio r({"--message-code", "1234"});
    CMessageWrite procedure(r.link, r.data, "A", "B");
    ASSERT_FALSE(procedure.open().close);
    MessageWriteDialog dialog(procedure);
    EXPECT_EQ(dialog.edit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.edit()->maxLength(), 6);
    test::MessageLog log;
    QTest::keyClicks(dialog.edit(), "1111");
    dialog.accept();
    EXPECT_EQ(log.texts(), (std::vector<uint32_t>{10008067}));
    EXPECT_TRUE(dialog.edit()->text().isEmpty());  // ready for another try
    QTest::keyClicks(dialog.edit(), "1234");
    dialog.accept();
    EXPECT_EQ(log.texts(), (std::vector<uint32_t>{10008067, 10008066}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Text that reaches an edit box other than by typing is refused whole when
// the code page has no byte for a character.
TEST(InputCharEdit, RefusesTextTheCodePageCannotStore) {
    CInputCharEdit e(1190);
    e.setKind(1, 32);
    e.insert(QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_EQ(e.text(), QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"));
    e.insert(QString::fromUtf8("\xE2\x86\x92"));
    EXPECT_EQ(e.text(), QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"));
    // The euro sign is typed, the arrow not.
    for (const char* typed : {"\xE2\x82\xAC", "\xE2\x86\x92"}) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(typed));
        QApplication::sendEvent(&e, &key);
    }
    EXPECT_EQ(e.text(), QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC\xE2\x82\xAC"));
}

}  // namespace
}  // namespace dlu
