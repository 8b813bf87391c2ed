// Setup > Language offers German from the shipped language file; choosing it
// turns the menus and the windows to German and is kept for the next start.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

#include "app/qt/language_dialog.h"
#include "app/qt/main_frame.h"
#include "app/qt/startup.h"
#include "i18n/menu_texts.h"
#include "i18n/text_table.h"
#include "platform/qt_settings_store.h"

namespace dlu {
namespace {

// Entries of one menu (or the menu bar) that share an accelerator letter.
QStringList sharedAccelerators(const QList<QAction*>& actions) {
    std::map<QChar, QStringList> byLetter;
    for (QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const QString text = a->text().section('\t', 0, 0);
        for (int i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != '&') continue;
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            byLetter[text[i + 1].toLower()] << text;
            break;
        }
    }
    QStringList out;
    for (const auto& [letter, texts] : byLetter)
        if (texts.size() > 1) out << texts.join(" / ");
    return out;
}

class GermanLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<QtSettingsStore>(dir.filePath("DLU310R.conf"));
        settings->setText("Backup", "LastFilePath", dir.path().toStdString() + "/");
    }
    void TearDown() override {
        // The texts are program-wide: the next test finds English again.
        if (run && frame()) frame()->changeLanguage("English");
        run.reset();
    }
    void startRun() {
        run = std::make_unique<CApplicationRun>(*settings, std::vector<std::string>{"dlu310r"},
                                                StartOptions{false});
        ASSERT_EQ(run->start(), 0);
        frame()->confirmClose = [] { return true; };
    }
    CMainFrame* frame() { return run->frame(); }
    QString firstMenuTitle() { return frame()->menuBar()->actions().value(0)->text(); }
    // The column headings of the grids in the channel window.
    QStringList channelWindowHeadings() {
        QStringList out;
        QMdiSubWindow* info = frame()->findWindow(kCmdChannelInfo);
        if (!info) return out;
        for (QAbstractItemView* view : info->findChildren<QAbstractItemView*>()) {
            if (!view->model()) continue;
            // The grid shows its headings in its first, fixed row.
            for (int c = 0; c < view->model()->columnCount(); ++c)
                out << view->model()->data(view->model()->index(0, c)).toString();
        }
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<QtSettingsStore> settings;
    std::unique_ptr<CApplicationRun> run;
};

TEST_F(GermanLanguageTest, ChoosingGermanTurnsMenusAndWindowsToGermanAndIsKept) {
    startRun();
    EXPECT_EQ(firstMenuTitle(), "&File");
    {
        LanguageDialog dialog(frame());
        auto* list = dialog.findChild<QListWidget*>("1034");
        ASSERT_TRUE(list);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
        EXPECT_TRUE(shown.contains("Deutsch")) << shown.join("|").toStdString();
        EXPECT_TRUE(shown.contains("English")) << shown.join("|").toStdString();
    }

    ASSERT_TRUE(frame()->changeLanguage("German"));
    EXPECT_EQ(CTextTable::instance().languageName(), "German");
    EXPECT_EQ(firstMenuTitle(), "&Datei");
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame()->findWindow(kCmdChannelInfo) != nullptr; }));
    QMdiSubWindow* info = frame()->findWindow(kCmdChannelInfo);
    EXPECT_TRUE(info->windowTitle().contains("Kanalinformationen")) << info->windowTitle().toStdString();
    const QStringList headings = channelWindowHeadings();
    EXPECT_TRUE(headings.contains("RX-Frequenz")) << headings.join("|").toStdString();
    EXPECT_TRUE(headings.contains("Sendeleistung")) << headings.join("|").toStdString();
    EXPECT_FALSE(headings.contains("RX Frequency"));

    // The choice is stored and the next start is in German.
    run->finish();
    EXPECT_EQ(settings->text("Backup", "Language").value_or(""), "German");
    run.reset();
    startRun();
    EXPECT_EQ(CTextTable::instance().languageName(), "German");
    EXPECT_EQ(firstMenuTitle(), "&Datei");
}

// In German, no two entries of one menu share an accelerator letter, so
// Alt and a letter always reach one entry.
TEST_F(GermanLanguageTest, GermanMenusHaveDistinctAccelerators) {
    startRun();
    ASSERT_TRUE(frame()->changeLanguage("German"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame()->findWindow(kCmdChannelInfo) != nullptr; }));
    frame()->rebuildMenus();
    EXPECT_EQ(sharedAccelerators(frame()->menuBar()->actions()).join(" | ").toStdString(), "");
    std::vector<QMenu*> menus;
    for (QAction* a : frame()->menuBar()->actions())
        if (a->menu()) menus.push_back(a->menu());
    int checked = 0;
    while (!menus.empty()) {
        QMenu* m = menus.back();
        menus.pop_back();
        for (QAction* a : m->actions())
            if (a->menu()) menus.push_back(a->menu());
        EXPECT_EQ(sharedAccelerators(m->actions()).join(" | ").toStdString(), "") << m->title().toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 9);
}

}  // namespace
}  // namespace dlu
