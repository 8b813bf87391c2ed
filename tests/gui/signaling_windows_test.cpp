// The DTMF, Sendral and MDC-1200 windows built from their tables on the
// offscreen platform, for a Sendral, an MDC-1200 and a 5-tone radio: their
// pages, captions and the controls the state rules enable.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>

#include "forms/qt/form_window.h"
#include "window_shots.h"
#include "i18n/text_table.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "views/signaling/signaling_views.h"

using namespace dlu;
using dlu::test::shoot;
using dlu::test::useEnglishTexts;

namespace {



int modelWithEveryOption() {
    for (int row = 0; row < modelCount(); ++row) {
        const RadioCapabilities& caps = capabilitiesFor(modelEntry(row).radioType);
        if (caps.mdc1200 && caps.fiveTone) return row;
    }
    return -1;
}

struct Window {
    CRadioData data;
    std::unique_ptr<CFormWindow> w;
    Window(const FormDefinition& def, int command, int signaling) {
        useEnglishTexts();
        data.newImage(modelEntry(modelWithEveryOption()).identity(signaling), 1, false);
        w = std::make_unique<CFormWindow>(def, data, nullptr, command);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    QStringList tabs() const {
        QStringList out;
        if (auto* t = w->findChild<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
        return out;
    }
    bool enabled(int id) const { return w->control(id) && w->control(id)->isEnabled(); }
    // Every page in turn, each shot once.
    void shootPages(const QString& name) {
        auto* t = w->findChild<QTabWidget*>();
        if (!t) return shoot(w.get(), name);
        // The first page last, once switching to it repaints the window.
        for (int k = 1; k <= t->count(); ++k) {
            const int i = k % t->count();
            t->setCurrentIndex(i);
            shoot(w.get(), name + "-" + QString::number(i));
        }
    }
};

TEST(SignalingWindows, DtmfPagesOnStandardAndFiveToneRadios) {
    Window standard(kDtmfForm, kCmdDtmf, 0);
    EXPECT_EQ(standard.w->windowTitle(), "DTMF");
    EXPECT_EQ(standard.tabs(), (QStringList{"Encode", "Decode", "Code Memory"}));
    EXPECT_FALSE(standard.enabled(1305));  // no group code
    standard.shootPages("dtmf-sendral");

    Window five(kDtmfForm, kCmdDtmf, 3);
    EXPECT_TRUE(five.tabs().isEmpty());
    EXPECT_NE(five.w->control(1583), nullptr);
    EXPECT_EQ(five.w->control(1270), nullptr);
    EXPECT_EQ(five.w->control(1284), nullptr);
    five.shootPages("dtmf-5tone");

    // An MDC-1200 radio keeps the whole DTMF window of a standard radio.
    Window mdc(kDtmfForm, kCmdDtmf, 2);
    EXPECT_EQ(mdc.w->windowTitle(), "DTMF");
    EXPECT_EQ(mdc.tabs(), (QStringList{"Encode", "Decode", "Code Memory"}));
    EXPECT_NE(mdc.w->control(1270), nullptr);  // the rows a 5-tone radio hides
    EXPECT_NE(mdc.w->control(1284), nullptr);  // the code memory grid
    EXPECT_FALSE(mdc.enabled(1305));           // no group code yet
    mdc.shootPages("dtmf-mdc");
}

TEST(SignalingWindows, SendralPagesAndEnabledControls) {
    Window standard(kSendralForm, kCmdSendral, 0);
    EXPECT_EQ(standard.tabs().size(), 6);
    EXPECT_TRUE(standard.enabled(1233));  // own fleet
    EXPECT_FALSE(standard.enabled(1241));  // group IDs wait for their switch
    EXPECT_FALSE(standard.enabled(1661));  // no GPS device
    standard.shootPages("sendral-sendral");

    Window five(kSendralForm, kCmdSendral, 3);
    ASSERT_EQ(five.tabs().size(), 3);
    EXPECT_EQ(five.tabs()[1], standard.tabs()[2]);
    EXPECT_EQ(five.tabs()[2], standard.tabs()[4]);
    EXPECT_FALSE(five.enabled(1233));
    EXPECT_FALSE(five.enabled(1234));  // no accessory data channel
    five.shootPages("sendral-5tone");
}

TEST(SignalingWindows, Mdc1200OnOnePage) {
    Window mdc(kMdc1200Form, kCmdMdc1200, 2);
    EXPECT_EQ(mdc.w->windowTitle(), "MDC-1200");
    EXPECT_TRUE(mdc.tabs().isEmpty());
    auto* id = qobject_cast<QLineEdit*>(mdc.w->control(1415));
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->text(), "0001");
    EXPECT_FALSE(mdc.w->control(1416)->isVisible());
    auto* ack = qobject_cast<QLineEdit*>(mdc.w->control(1418));
    ASSERT_NE(ack, nullptr);
    EXPECT_EQ(ack->text(), "0.50");
    mdc.shootPages("mdc1200-mdc");
}

}  // namespace
