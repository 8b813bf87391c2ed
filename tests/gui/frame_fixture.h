#pragma once
// A test of the whole program's main frame: the application started as it
// starts for the user (no splash), with settings of its own in a scratch
// folder that is also its data folder, and no question when it closes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "app/qt/main_frame.h"
#include "app/qt/startup.h"
#include "platform/qt_settings_store.h"

namespace dlu::test {

class FrameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<QtSettingsStore>(dir.filePath("DLU310R.conf"));
        settings->setText("Backup", "LastFilePath", dir.path().toStdString() + "/");
        run = std::make_unique<CApplicationRun>(*settings, std::vector<std::string>{"dlu310r"},
                                                StartOptions{false});
        ASSERT_EQ(run->start(), 0);
        frame().confirmClose = [] { return true; };
        QApplication::processEvents();  // the channel window opens
    }
    CMainFrame& frame() { return *run->frame(); }
    // A file in the scratch folder.
    std::string path(const char* name) { return dir.filePath(name).toStdString(); }

    QTemporaryDir dir;
    std::unique_ptr<QtSettingsStore> settings;
    std::unique_ptr<CApplicationRun> run;
};

}  // namespace dlu::test
