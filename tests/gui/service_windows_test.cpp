// The advanced settings, extended function, emergency information and test
// frequency windows on the offscreen platform, for a Sendral, an MDC-1200 and
// a 5-tone radio: the pages they offer and the controls the variant and the
// state rules leave shown and enabled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QDir>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "forms/qt/form_window.h"
#include "window_shots.h"
#include "forms/qt/qt_grid.h"
#include "gui/modal_driver.h"
#include "i18n/text_table.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "views/service/service_forms.h"

using namespace dlu;
using dlu::test::shoot;
using dlu::test::useEnglishTexts;
using dlu::test::MessageLog;

namespace {



struct Variant {
    const char* name;
    int option;
};
constexpr Variant kVariants[] = {{"sendral", 0}, {"mdc", 2}, {"5tone", 3}};

// A model that offers every signaling option.
int modelWithEveryOption() {
    for (int row = 0; row < modelCount(); ++row) {
        const RadioCapabilities& caps = capabilitiesFor(modelEntry(row).radioType);
        if (caps.mdc1200 && caps.fiveTone) return row;
    }
    return -1;
}

// A new image of the variant, changed by `prepare` before the window opens.
struct Window {
    MessageLog log;
    CRadioData data;
    std::unique_ptr<CFormWindow> w;
    template <typename Prepare>
    Window(const FormDefinition& def, int command, int option, Prepare prepare) {
        useEnglishTexts();
        const int row = modelWithEveryOption();
        EXPECT_GE(row, 0);
        data.newImage(modelEntry(row).identity(option), 1, false);
        prepare(data);
        data.markSaved();
        w = std::make_unique<CFormWindow>(def, data, nullptr, command);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    QTabWidget* tabs() const { return w->findChild<QTabWidget*>(); }
    int pages() const { return tabs() ? tabs()->count() : 0; }
    bool enabled(int id) const { return w->control(id) && w->control(id)->isEnabled(); }
    bool hidden(int id) const { return !w->control(id) || w->control(id)->isHidden(); }
    // Every page in turn, the first one last.
    void shootPages(const QString& name) {
        QTabWidget* t = tabs();
        if (!t) return shoot(w.get(), name);
        for (int k = 1; k <= t->count(); ++k) {
            t->setCurrentIndex(k % t->count());
            shoot(w.get(), name + "-" + QString::number(k % t->count()));
        }
    }
};

}  // namespace

TEST(ServiceWindows, AdvancedSettingsHasItsThreePagesForEveryVariant) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        Window adv(kAdvancedSettingsForm, kCmdAdvancedSettings, v.option, [](CRadioData&) {});
        ASSERT_EQ(adv.pages(), 3);
        for (int id : {1371, 1376, 1373, 1374}) EXPECT_TRUE(adv.enabled(id)) << id;
        // Every page's content starts at the same height under the tab strip.
        auto top = [&](int page, int id) {
            adv.tabs()->setCurrentIndex(page);
            QApplication::processEvents();
            return adv.w->control(id)->mapTo(adv.w.get(), QPoint()).y();
        };
        const int first = top(1, 1375);
        EXPECT_EQ(top(2, 1372), first);
        EXPECT_EQ(top(0, 1370), first);
        // Help Topics (Advanced) is answered while the window is open.
        EXPECT_TRUE(adv.w->runCommand(kCmdAdvancedHelp));
        adv.shootPages(QString("advanced-%1").arg(v.name));
    }
}

TEST(ServiceWindows, ExtendedFunctionControlsFollowTheWiringAndTheVariant) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        // Port 4 is an output carrying status memory (38), which MDC-1200
        // radios do not have; ignition sense is on.
        Window ext(kExtendedFunctionForm, kCmdExtendedFunction, v.option, [](CRadioData& d) {
            d.writeByte(0x1D08, 0);
            d.writeByte(0x1D09, 0x08);
            d.writeByte(0x1D03, 38);
            d.writeByte(0x1D0A, 0x01);
            d.writeByte(0x1D32, 0);
        });
        ASSERT_EQ(ext.pages(), 2);
        const bool mdc = v.option == 2;
        EXPECT_EQ(ext.data.readByte(0x1D03), mdc ? 255 : 38);
        EXPECT_EQ(ext.data.readByte(0x1D09), mdc ? 0x00 : 0x08);
        EXPECT_EQ(ext.data.modified(), mdc);
        EXPECT_EQ(ext.enabled(1921), !mdc);  // status memory
        for (int id : {1588, 1061, 1917, 1062}) EXPECT_TRUE(ext.enabled(id)) << id;
        EXPECT_FALSE(ext.enabled(1911));  // echo PTT waits for mode 2
        for (int id : {1909, 1912, 1919}) EXPECT_TRUE(ext.enabled(id)) << id;

        // Mode 2 with accessory row 1 off offers echo PTT; ignition sense off
        // takes the timed power-off with it.
        ext.data.writeByte(0x1D08, 2);
        ext.data.writeByte(0x1D0A, 0x00);
        ext.w->refresh();
        EXPECT_TRUE(ext.enabled(1911));
        for (int id : {1588, 1061, 1917, 1062}) EXPECT_FALSE(ext.enabled(id)) << id;
        // No port carries a channel-select input: page 1 says so.
        ext.tabs()->setCurrentIndex(1);
        EXPECT_EQ(ext.log.texts(), std::vector<uint32_t>{10008070});
        ext.tabs()->setCurrentIndex(0);
        ext.shootPages(QString("extended-%1").arg(v.name));
    }
}

// The Channel Select tab warns about its wiring once while the window is
// open, not each time the technician clicks back to it.
TEST(ServiceWindows, ChannelSelectWarningComesOncePerOpening) {
    Window ext(kExtendedFunctionForm, kCmdExtendedFunction, 0, [](CRadioData& d) {
        d.writeByte(0x1D08, 0);
        d.writeByte(0x1D09, 0x00);
        for (int p = 0; p < 8; ++p) d.writeByte(0x1D00 + p, 255);
    });
    QTabBar* bar = ext.tabs()->tabBar();
    auto click = [&](int tab) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QApplication::processEvents();
        EXPECT_EQ(ext.tabs()->currentIndex(), tab);
    };
    click(1);
    EXPECT_EQ(ext.log.texts(), std::vector<uint32_t>{10008070});
    for (int round = 0; round < 2; ++round) {
        click(0);
        click(1);
    }
    EXPECT_EQ(ext.log.texts(), std::vector<uint32_t>{10008070});

    // A window opened again says it again.
    Window again(kExtendedFunctionForm, kCmdExtendedFunction, 0, [](CRadioData& d) {
        d.writeByte(0x1D08, 0);
        d.writeByte(0x1D09, 0x00);
        for (int p = 0; p < 8; ++p) d.writeByte(0x1D00 + p, 255);
    });
    QTabBar* bar2 = again.tabs()->tabBar();
    QTest::mouseClick(bar2, Qt::LeftButton, {}, bar2->tabRect(1).center());
    QApplication::processEvents();
    EXPECT_EQ(again.log.texts(), std::vector<uint32_t>{10008070});
}

TEST(ServiceWindows, EmergencyIdRowsBySignalingOption) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        // Mode type 1 (locator tones), ID type 1, no emergency zone.
        Window emg(kEmergencyForm, kCmdEmergency, v.option, [](CRadioData& d) {
            d.writeByte(0x1C0C, 1);
            d.writeByte(0x1C11, 1);
            d.writeByte(0x1C00, 0);
        });
        EXPECT_EQ(emg.pages(), 0);
        const bool five = v.option == 3, fleet = v.option == 0;
        for (int id : {1308, 1244}) EXPECT_EQ(emg.hidden(id), five) << id;
        for (int id : {1309, 1245, 1310, 1246}) EXPECT_EQ(emg.hidden(id), !fleet) << id;
        for (int id : {2078, 2079}) EXPECT_EQ(emg.hidden(id), !five) << id;
        EXPECT_TRUE(emg.hidden(1843));  // emergency recognition stays hidden

        EXPECT_TRUE(emg.enabled(1239));   // locator tone 1
        EXPECT_TRUE(emg.enabled(1241));   // locator tone 2
        EXPECT_FALSE(emg.enabled(1840));  // suspended power off
        EXPECT_FALSE(emg.enabled(1842));  // channel without a zone
        if (five) {
            EXPECT_TRUE(emg.enabled(2079));
        } else {
            EXPECT_TRUE(emg.enabled(1244));
        }
        if (fleet) {
            EXPECT_FALSE(emg.enabled(1245));
            EXPECT_FALSE(emg.enabled(1246));
        }
        emg.shootPages(QString("emergency-%1").arg(v.name));
    }
}

TEST(ServiceWindows, EmergencyFleetAndIdTakeOverFromTheDtmfId) {
    Window emg(kEmergencyForm, kCmdEmergency, 0, [](CRadioData& d) {
        d.writeByte(0x1C0C, 0);
        d.writeByte(0x1C11, 2);
        d.writeByte(0x1C00, 1);
        d.writeByte(0x1C01, 1);
    });
    EXPECT_FALSE(emg.enabled(1244));
    for (int id : {1245, 1069, 1246, 1070}) EXPECT_TRUE(emg.enabled(id)) << id;
    EXPECT_FALSE(emg.enabled(1239));
    EXPECT_TRUE(emg.enabled(1840));
    EXPECT_TRUE(emg.enabled(1842));
}

TEST(ServiceWindows, EmergencyWindowIsShorterWithoutTheFleetAndIdRows) {
    auto height = [](int option) {
        Window emg(kEmergencyForm, kCmdEmergency, option, [](CRadioData&) {});
        // A body taller than the screen allows scrolls: its content's height counts.
        if (auto* scroll = emg.w->findChild<QScrollArea*>(); scroll && scroll->widget())
            return scroll->widget()->sizeHint().height();
        return emg.w->sizeHint().height();
    };
    const int full = height(0);
    EXPECT_LT(height(2), full);
    EXPECT_LT(height(3), full);
}

TEST(ServiceWindows, TestFrequencyShowsAllSixteenRowsForEveryVariant) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        Window tf(kTestFrequencyForm, kCmdTestFrequency, v.option, [](CRadioData&) {});
        EXPECT_EQ(tf.pages(), 0);
        auto* grid = qobject_cast<QtGrid*>(tf.w->control(1194));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->rows(), 17);
        EXPECT_EQ(grid->cols(), 3);
        EXPECT_EQ(grid->cellText(0, 0), "No.");
        EXPECT_EQ(grid->cellText(16, 0), "16");
        // Sixteen data rows, all visible: nothing to scroll.
        EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        tf.shootPages(QString("testfreq-%1").arg(v.name));
    }
}
