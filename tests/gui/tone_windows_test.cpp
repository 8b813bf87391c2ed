// The tone signaling windows in the running application: each opens from the
// main frame on the variants whose Edit menu names it, every page shows, and
// the windows of other variants are absent from the menu and the tree.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>
#include <set>

#include "app/qt/main_frame.h"
#include "app/qt/startup.h"
#include "forms/qt/form_window.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "platform/qt_settings_store.h"

namespace dlu {
namespace {

constexpr int kFiveToneWindows[] = {32859, 32860, 32861};
constexpr int kTwoTone = 32865;
constexpr int kOperatorTone = 32870;

class ToneWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<QtSettingsStore>(dir.filePath("DLU310R.conf"));
        run = std::make_unique<CApplicationRun>(*settings, std::vector<std::string>{"dlu310r"},
                                                StartOptions{false});
        ASSERT_EQ(run->start(), 0);
        frame().confirmClose = [] { return true; };
        QApplication::processEvents();
    }
    CMainFrame& frame() { return *run->frame(); }

    // A new image of the first variant with the option (and radio type 2 or not).
    void useVariant(int option, bool radioType2 = false) {
        for (int row = 0; row < modelCount(); ++row) {
            const ModelEntry& m = modelEntry(row);
            if (option == 3 && !capabilitiesFor(m.radioType).fiveTone) continue;
            if ((m.radioType == 2) != radioType2) continue;
            ASSERT_TRUE(CRadioData::instance().newImage(m.identity(option), 1, false));
            frame().closeAllWindows();
            frame().rebuildMenus();
            return;
        }
        FAIL() << "no variant";
    }
    // Every command of the Edit menu, submenus included.
    std::set<int> editCommands() {
        std::set<int> out;
        std::function<void(QMenu*)> walk = [&](QMenu* m) {
            for (QAction* a : m->actions()) {
                if (a->menu()) walk(a->menu());
                if (a->data().toInt() > 1) out.insert(a->data().toInt());
            }
        };
        for (QAction* a : frame().menuBar()->actions())
            if (a->menu() && a->data().toInt() == 1) walk(a->menu());
        return out;
    }
    // Opens the window and shows each of its pages in turn; their tabs
    // read `tabs` (none for a window of one page).
    void openAndPage(int command, const QStringList& tabs) {
        SCOPED_TRACE(command);
        frame().runCommand(command);
        QApplication::processEvents();
        QMdiSubWindow* sub = frame().findWindow(command);
        ASSERT_NE(sub, nullptr);
        auto* form = qobject_cast<CFormWindow*>(sub->widget());
        ASSERT_NE(form, nullptr);
        QStringList shown;
        if (auto* strip = form->findChild<QTabWidget*>()) {
            for (int p = 0; p < strip->count(); ++p) {
                strip->setCurrentIndex(p);
                QApplication::processEvents();
                EXPECT_EQ(form->binder().currentPage(), p);
                shown << strip->tabText(p);
            }
        }
        EXPECT_EQ(shown, tabs);
    }

    QTemporaryDir dir;
    std::unique_ptr<QtSettingsStore> settings;
    std::unique_ptr<CApplicationRun> run;
};

TEST_F(ToneWindowsTest, FiveToneVariantHasItsWindowsAndNoTwoTone) {
    useVariant(3);
    const std::set<int> commands = editCommands();
    for (int c : kFiveToneWindows) EXPECT_TRUE(commands.count(c)) << c;
    EXPECT_TRUE(commands.count(kOperatorTone));
    EXPECT_FALSE(commands.count(kTwoTone));
    openAndPage(32859, {"General", "Decode", "PTT Encode", "Key Encode"});
    openAndPage(32860, {"Encode", "Decode"});
    openAndPage(32861, {});
    openAndPage(kOperatorTone, {});

    // The encode window's More button opens the decode code configuration.
    QMdiSubWindow* encode = frame().findWindow(32860);
    ASSERT_NE(encode, nullptr);
    QPushButton* more = nullptr;
    for (QPushButton* b : encode->widget()->findChildren<QPushButton*>())
        if (b->text().contains("10001087") || b->text().contains("More")) more = b;
    ASSERT_NE(more, nullptr);
    more->click();
    QApplication::processEvents();
    EXPECT_NE(frame().findWindow(32778), nullptr);
}

TEST_F(ToneWindowsTest, OtherVariantsHaveNoFiveToneWindows) {
    for (auto [option, type2] : {std::pair{0, false}, {2, false}, {0, true}}) {
        SCOPED_TRACE(std::to_string(option) + (type2 ? " type 2" : ""));
        useVariant(option, type2);
        const std::set<int> commands = editCommands();
        for (int c : kFiveToneWindows) EXPECT_FALSE(commands.count(c)) << c;
        EXPECT_EQ(commands.count(kTwoTone), type2 ? 0u : 1u);
        if (!type2) openAndPage(kTwoTone, {"Encode", "Auto Reset", "Decode Group 1", "Decode Group 2", "Decode Group 3"});
    }
}

}  // namespace
}  // namespace dlu
