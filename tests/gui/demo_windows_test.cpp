// Every editing window of the Edit menu opened through the main frame on the
// demonstration codeplug (an LM-4402H, a radio type with the voting page of
// the scan information): each opens at the size its controls ask for, with
// its tab strip, its Close and Help buttons and the other controls of every
// page in view.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "app/demo_image.h"
#include "app/qt/main_frame.h"
#include "app/qt/startup.h"
#include "forms/qt/form_window.h"
#include "model/radio_data.h"
#include "platform/qt/message_box.h"
#include "platform/qt_settings_store.h"
#include "views/form_index.h"
#include "views/settings/scan_info_view.h"
#include "window_shots.h"

namespace dlu {
namespace {

// A window the frame opens asks nothing; a question would fail the test
// rather than wait for an answer.
int answerNothing(const Message& m, void*) {
    ADD_FAILURE() << "message " << m.textId << " while opening a window";
    return kAnswerOk;
}

bool isFormCommand(int command) {
    for (const FormRegistration& r : registeredForms())
        if (r.command == command) return true;
    return false;
}

// The window commands of the Edit menu this image offers, in menu order.
std::vector<std::pair<int, QString>> editWindowCommands(CMainFrame& frame) {
    std::vector<std::pair<int, QString>> commands;
    for (QAction* popup : frame.menuBar()->actions()) {
        if (!popup->menu() || popup->text().remove('&') != "Edit") continue;
        for (QAction* a : popup->menu()->actions())
            if (a->isEnabled() && isFormCommand(a->data().toInt()))
                commands.emplace_back(a->data().toInt(), a->text().remove('&'));
    }
    return commands;
}

// A control of every page that stands on the form itself: the tab strip,
// the buttons, a check box or label (a field shown through a list stands
// behind its list), unless the image hides it for good.
bool shownOnEveryPage(const ControlDescriptor& d) {
    const bool standing = d.kind == kTabControl || d.kind == kPushButton ||
                          d.kind == kCheckBox || (d.kind == kStatic && d.item == kNoItem);
    return d.page == kAllPages && d.control != 0 && !d.heldHidden && standing;
}

TEST(DemoWindows, EveryEditWindowOpensWithItsControlsInView) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtSettingsStore settings(dir.filePath("DLU310R.conf"));
    CApplicationRun run(settings, {"dlu310r"}, StartOptions{false});
    ASSERT_EQ(run.start(), 0);
    CMainFrame& frame = *run.frame();
    frame.confirmClose = [] { return true; };
    QApplication::processEvents();

    std::string error;
    ASSERT_TRUE(buildDemoImage(CRadioData::instance(), error)) << error;
    CRadioData::instance().markSaved();
    frame.resetWindows();
    QApplication::processEvents();
    setMessageHook(&answerNothing, nullptr);

    const auto commands = editWindowCommands(frame);
    ASSERT_GE(commands.size(), 10u);  // the demo radio offers most windows
    bool sawScanVoting = false;
    for (const auto& [command, name] : commands) {
        SCOPED_TRACE(name.toStdString());
        frame.runCommand(command);
        QApplication::processEvents();
        QMdiSubWindow* sub = frame.findWindow(command);
        ASSERT_NE(sub, nullptr);
        auto* view = qobject_cast<CFormWindow*>(sub->widget());
        ASSERT_NE(view, nullptr);
        test::shoot(sub, "demo-" + name.simplified().replace(' ', '-').toLower());

        int shown = 0;
        for (const ControlDescriptor& d : view->binder().descriptors()) {
            if (!shownOnEveryPage(d)) continue;
            QWidget* control = view->control(d.control);
            ASSERT_NE(control, nullptr) << "control " << d.control;
            EXPECT_TRUE(control->isVisibleTo(view)) << "control " << d.control;
            ++shown;
        }
        EXPECT_GT(shown, 0);
        const QSize least = view->minimumSizeHint();
        EXPECT_GE(view->width(), least.width());
        EXPECT_GE(view->height(), least.height());
        // Two buttons side by side at the least: an empty window is far smaller.
        EXPECT_GT(least.width(), 150);
        EXPECT_GT(least.height(), 60);

        if (command == kCmdScanInformation) {
            auto* tabs = qobject_cast<QTabWidget*>(view->control(kScanTabs));
            ASSERT_NE(tabs, nullptr);
            EXPECT_EQ(tabs->count(), 2);  // the voting page of this radio type
            sawScanVoting = tabs->isVisibleTo(view) && view->control(1805)->isVisibleTo(view);
        }
        sub->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(sawScanVoting);
    setMessageHook(nullptr, nullptr);
}

}  // namespace
}  // namespace dlu
