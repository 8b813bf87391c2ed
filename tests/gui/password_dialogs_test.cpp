// The radio password dialogs on the offscreen platform.

#include "app/qt/password_dialogs.h"
#include "forms/qt/form_controls.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "model/radio_data.h"
#include "platform/qt/application_font.h"

namespace dlu {
namespace {

// A radio password may hold letters and signs (set by another tool or in the
// memory map); the technician must be able to type it.
TEST(InputPasswordDialog, AcceptsEveryCharacterTheRadioCanHold) {
    for (RadioPassword kind : {RadioPassword::read, RadioPassword::overwrite}) {
        InputPasswordDialog dialog(kind, "LINE ONE", "LINE TWO");
        QTest::keyClicks(dialog.edit(), "aB3-x!9");
        EXPECT_EQ(dialog.password(), "aB3-x!");  // at most six characters
    }
}

TEST(InputPasswordDialog, EmbeddedLinesUseTheApplicationFont) {
    const QFont kept(QStringLiteral("Monospace"), 13);
    keepApplicationFont(kept);
    InputPasswordDialog dialog(RadioPassword::read, "LINE ONE", "LINE TWO");
    for (const char* id : {"1255", "1256"}) {
        auto* line = dialog.findChild<QLabel*>(id);
        ASSERT_NE(line, nullptr) << id;
        EXPECT_EQ(line->font().family(), kept.family()) << id;
        EXPECT_EQ(line->font().pointSize(), 13) << id;
    }
    keepApplicationFont(makeApplicationFont());
}

// The recovery number unlocks the radio: it is typed masked and the dialog
// never shows one already entered.
TEST(PasswordRecoveryDialog, NumberIsMaskedAndNeverPreFilled) {
    CRadioData data;
    data.newImage(kFallbackIdentity, 1, true);
    data.setItemText(5120, "12345678");
    PasswordRecoveryDialog dialog(data);
    EXPECT_EQ(dialog.edit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.edit()->text(), QString());
    QTest::keyClicks(dialog.edit(), "87654321");
    dialog.accept();
    EXPECT_EQ(data.getItem(5120).text, "87654321");
}

}  // namespace
}  // namespace dlu
