// The File menu's Print and Print Preview: a preview from the Printout List
// is remembered, and the menu's Print Preview shows the list's choice.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/qt/control_name.h"
#include "app/qt/main_frame.h"
#include "app/qt/startup.h"
#include "gui/modal_driver.h"
#include "platform/qt_settings_store.h"
#include "print/print_plan.h"
#include "gui/frame_fixture.h"

namespace dlu {
namespace {

using print::Section;

class PrintCommandsTest : public test::FrameFixture {
  protected:
    // The pages a print preview shows.
    static int previewPages(QWidget* preview) {
        auto* w = preview->findChild<QPrintPreviewWidget*>();
        return w ? w->pageCount() : -1;
    }
};

TEST_F(PrintCommandsTest, APreviewFromTheListIsRememberedAndTheMenusPreviewShowsTheListsChoice) {
    // A new image's choice: the model and the embedded message in the
    // header, one page; the menu's preview shows that, not every section.
    int pages = 0;
    {
        test::ModalDriver driver({[&](QWidget* preview) {
            pages = previewPages(preview);
            qobject_cast<QDialog*>(preview)->reject();
        }});
        frame().runCommand(32802);
        EXPECT_TRUE(driver.finished());
    }
    EXPECT_EQ(pages, 1);

    // Key Assignment and Scan Information ticked in the list and previewed, then
    // the list cancelled: the choice stays for the next list and preview.
    {
        test::ModalDriver driver({
            [](QWidget* list) {
                namedChild<QCheckBox>(*list, 1115)->setChecked(true);
                namedChild<QCheckBox>(*list, 1116)->setChecked(true);
                // Clicked from the event loop: the preview runs a loop of its own.
                QPushButton* preview = namedChild<QPushButton>(*list, 12);
                QTimer::singleShot(0, preview, [preview] { QTest::mouseClick(preview, Qt::LeftButton); });
            },
            [&](QWidget* preview) {
                pages = previewPages(preview);
                qobject_cast<QDialog*>(preview)->reject();
            },
            [](QWidget* list) { qobject_cast<QDialog*>(list)->reject(); },
        });
        frame().runCommand(32801);
        EXPECT_TRUE(driver.finished());
    }
    EXPECT_EQ(pages, 2);  // a page each
    EXPECT_TRUE(frame().printSelection().has(Section::Keys));
    EXPECT_TRUE(frame().printSelection().has(Section::Model));

    bool keysTicked = false;
    {
        test::ModalDriver driver({[&](QWidget* list) {
            keysTicked = namedChild<QCheckBox>(*list, 1115)->isChecked();
            qobject_cast<QDialog*>(list)->reject();
        }});
        frame().runCommand(32801);
        EXPECT_TRUE(driver.finished());
    }
    EXPECT_TRUE(keysTicked);
}

}  // namespace
}  // namespace dlu
