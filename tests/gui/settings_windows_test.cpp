// The optional features, key assignment and scan information windows on the
// offscreen platform, for a Sendral, an MDC-1200 and a 5-tone variant: the
// pages they offer, the controls the variant leaves enabled, the masked
// transceiver password and the indicator matrix clicked as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "forms/qt/form_window.h"
#include "window_shots.h"
#include "i18n/english_texts.h"
#include "i18n/text_table.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "views/settings/key_assignment_view.h"
#include "views/settings/qt/opt_features_window.h"
#include "views/settings/scan_info_view.h"

using namespace dlu;
using dlu::test::shoot;

namespace {

// The English texts while a test runs, as the application shows them.
struct EnglishTexts {
    EnglishTexts() {
        test::useEnglishTexts();
    }
    ~EnglishTexts() { setTextSource(nullptr); }
};


struct Variant {
    const char* name;
    int option;
    int type;  // a radio type with the voting page for 5-tone and MDC
};
constexpr Variant kVariants[] = {{"sendral", 0, 0}, {"mdc", 2, 1}, {"fivetone", 3, 1}};

int rowFor(const Variant& v) {
    for (int row = 0; row < modelCount(); ++row)
        if (modelEntry(row).radioType == v.type) return row;
    return -1;
}

QTabWidget* tabsOf(CFormWindow& w, int id) {
    return qobject_cast<QTabWidget*>(w.control(id));
}

// Shows every page in turn and takes its picture.
void shootPages(CFormWindow& w, int tabs, const QString& name) {
    QTabWidget* t = tabsOf(w, tabs);
    for (int p = 0; t && p < t->count(); ++p) {
        t->setCurrentIndex(p);
        shoot(&w, name + QString::number(p));
    }
    if (t) t->setCurrentIndex(0);
}

}  // namespace

TEST(SettingsWindows, OptionalFeaturesPagesAndControlsByVariant) {
    EnglishTexts english;
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        CRadioData data;
        ASSERT_GE(rowFor(v), 0);
        data.newImage(modelEntry(rowFor(v)).identity(v.option), 1, false);
        COptFeaturesWindow w(data);
        w.show();
        QTabWidget* tabs = tabsOf(w, kOptTabs);
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->count(), v.option == 3 ? 5 : 4);
        const bool five = v.option == 3;
        EXPECT_EQ(w.control(1161)->isHidden(), five);  // mute hold time
        EXPECT_EQ(w.control(1189)->isEnabled(), !five);  // PTT ID pause time
        EXPECT_EQ(w.control(1426)->isEnabled(), !five);  // PTT release tone
        EXPECT_EQ(w.control(1583) != nullptr, five);     // my ID on page 4

        // Switching pages keeps a held-hidden control hidden.
        tabs->setCurrentIndex(1);
        tabs->setCurrentIndex(0);
        EXPECT_EQ(w.control(1161)->isHidden(), five);

        // The transceiver password is masked until "show" is ticked.
        auto* password = qobject_cast<QLineEdit*>(w.control(kOptPasswordEdit));
        ASSERT_NE(password, nullptr);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        ASSERT_NE(w.showPassword(), nullptr);
        w.showPassword()->setChecked(true);
        EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
        w.showPassword()->setChecked(false);
        shootPages(w, kOptTabs, QString("optfeat_%1_").arg(v.name));
    }
}

TEST(SettingsWindows, IndicatorMatrixClickAndClearAll) {
    CRadioData data;
    data.newImage(modelEntry(rowFor(kVariants[0])).identity(0), 1, false);
    for (int offset = 0x1340; offset <= 0x1345; ++offset) data.writeByte(offset, 0);
    COptFeaturesWindow w(data);
    w.show();
    tabsOf(w, kOptTabs)->setCurrentIndex(2);
    const IndicatorRow& priority = indicatorRows()[1];  // bit 1, always enabled
    auto* right = qobject_cast<QCheckBox*>(w.control(priority.checks[2]));
    ASSERT_NE(right, nullptr);
    ASSERT_TRUE(right->isEnabled());
    QTest::mouseClick(right, Qt::LeftButton);
    EXPECT_EQ(data.readByte(0x1344), 0x02);
    EXPECT_EQ(w.view().indicatorMask(), 0b100);
    QTest::mouseClick(qobject_cast<QPushButton*>(w.control(priority.clear)), Qt::LeftButton);
    EXPECT_EQ(data.readByte(0x1344), 0x00);
    EXPECT_FALSE(right->isChecked());
    EXPECT_EQ(w.view().indicatorMask(), 0);
}

TEST(SettingsWindows, KeyAssignmentAndScanPagesByVariant) {
    EnglishTexts english;
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        CRadioData data;
        data.newImage(modelEntry(rowFor(v)).identity(v.option), 1, false);
        CFormWindow keys(kKeyAssignmentForm, data, nullptr, kCmdKeyAssignment);
        keys.show();
        ASSERT_NE(tabsOf(keys, kKeyTabs), nullptr);
        EXPECT_EQ(tabsOf(keys, kKeyTabs)->count(), 2);
        tabsOf(keys, kKeyTabs)->setCurrentIndex(1);
        EXPECT_EQ(keys.control(kKeyHashDisplay)->isHidden(), v.option != 3);
        tabsOf(keys, kKeyTabs)->setCurrentIndex(0);
        shootPages(keys, kKeyTabs, QString("keys_%1_").arg(v.name));

        CFormWindow scan(kScanInfoForm, data, nullptr, kCmdScanInformation);
        scan.show();
        ASSERT_NE(tabsOf(scan, kScanTabs), nullptr);
        EXPECT_EQ(tabsOf(scan, kScanTabs)->count(), v.type == 0 ? 1 : 2);
        // A new image has no priority: its zone, channel and look-back wait.
        EXPECT_FALSE(scan.control(1583)->isEnabled());
        EXPECT_FALSE(scan.control(1184)->isEnabled());
        shootPages(scan, kScanTabs, QString("scan_%1_").arg(v.name));
    }
}
