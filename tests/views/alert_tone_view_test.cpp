// The special alert tone window without a display: the frequency rule of
// spins and typing, the pattern of the current tab, the overview's cells and
// their colours, and the first letters that stand for "Off" and "Continuous".
#include <gtest/gtest.h>

#include "exchange/exchange_fixture.h"
#include "forms/fake_window.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "views/signaling/alert_tone_view.h"

using namespace dlu;

namespace {

constexpr int kUp = -1, kDown = 1;

struct Window {
    Window() {
        test::useEnglishTexts();
        data.newImage(modelEntry(0).identity(0), 1, false);
        binder = makeFormBinder(data, kSpecialAlertToneForm);
        binder->setHost(&host, kCmdSpecialAlertTone);
        binder->buildDescriptors();
        for (const ControlDescriptor& d : binder->descriptors()) w.add(d.control);
        binder->startUp(w, kSpecialAlertToneForm.help);
    }
    CSplAlertToneView& view() { return static_cast<CSplAlertToneView&>(*binder); }
    uint8_t frequencyByte(int pattern, int step) const { return data.readByte(6912 + 32 * pattern + step); }
    uint8_t lengthByte(int pattern, int step) const { return data.readByte(6928 + 32 * pattern + step); }
    void type(int control, int item, const std::string& text) {
        w.setText(control, text);
        binder->editDone(item);
    }
    CRadioData data;
    test::FakeWindow w;
    test::FakeHost host;
    std::unique_ptr<FormBinder> binder;
};

TEST(AlertToneWindow, FrequencySpinWrapsThroughOff) {
    struct Case {
        uint8_t stored;
        int delta;
        uint8_t after;
        const char* shown;
    };
    const Case cases[] = {
        {40, kDown, 0, "Off"},     // down from 400 Hz
        {0, kUp, 40, "400"},       // up from off
        {250, kUp, 0, "Off"},      // up from 2500 Hz
        {0, kDown, 250, "2500"},   // down from off
        {100, kUp, 101, "1010"},
        {100, kDown, 99, "990"},
        {41, kDown, 40, "400"},
        {249, kUp, 250, "2500"},
        {255, kUp, 40, "400"},     // a stored byte above the range steps back in
    };
    for (const Case& c : cases) {
        Window win;
        win.data.writeByte(6912 + 5, c.stored);  // pattern 1, step 6
        win.binder->loadAll(0);
        win.binder->spinClicked(5900, c.delta);
        EXPECT_EQ(win.frequencyByte(0, 5), c.after) << int(c.stored) << " " << c.delta;
        EXPECT_EQ(win.w.text(1322), c.shown);
    }
}

TEST(AlertToneWindow, TypedFrequenciesAndLengthsAreClampedNotWrapped) {
    struct Case {
        int item, control;
        const char* typed;
        uint8_t stored;
        const char* shown;
    };
    const Case cases[] = {
        {5890, 1304, "100", 40, "400"},   {5890, 1304, "3000", 250, "2500"},
        {5890, 1304, "0", 0, "Off"},      {5890, 1304, "Off", 0, "Off"},
        {5890, 1304, "", 0, "Off"},       {5890, 1304, "1234", 123, "1230"},
        {5891, 1309, "15", 1, "10"},      {5891, 1309, "9999", 250, "2500"},
        {5891, 1309, "0", 0, "0"},
    };
    for (const Case& c : cases) {
        Window win;
        win.data.writeByte(6912, 40);  // typed 2500 over 400 Hz stays 2500: only a spin wraps
        win.type(c.control, c.item, c.typed);
        const uint8_t got = c.item == 5890 ? win.frequencyByte(0, 0) : win.lengthByte(0, 0);
        EXPECT_EQ(got, c.stored) << c.typed;
        EXPECT_EQ(win.w.text(c.control), c.shown) << c.typed;
    }
    Window win;
    win.data.writeByte(6912, 40);
    win.type(1304, 5890, "2500");
    EXPECT_EQ(win.frequencyByte(0, 0), 250);
}

TEST(AlertToneWindow, LengthAndRepeatSpinsWrapOverTheirRanges) {
    Window win;
    win.data.writeByte(6928 + 2, 250);  // step 3 length 2500 ms
    win.binder->loadAll(0);
    win.binder->spinClicked(5895, kUp);
    EXPECT_EQ(win.lengthByte(0, 2), 0);
    win.binder->spinClicked(5895, kDown);
    EXPECT_EQ(win.lengthByte(0, 2), 250);
    // Repeat 1 down gives 0, shown as its text; down again wraps to 255.
    win.binder->spinClicked(5888, kDown);
    EXPECT_EQ(win.data.readByte(6897), 0);
    EXPECT_EQ(win.w.text(1297), "Continuous");
    win.binder->spinClicked(5888, kDown);
    EXPECT_EQ(win.data.readByte(6897), 255);
}

TEST(AlertToneWindow, TabsEditTheirOwnPattern) {
    Window win;
    EXPECT_EQ(win.w.text(1297), "1");
    EXPECT_EQ(win.w.text(1304), "2100");
    // Pattern 5: repeat 0, pause 10 s, 1340 Hz / 50 ms.
    win.view().selectPattern(4);
    EXPECT_EQ(win.view().pattern(), 4);
    EXPECT_EQ(win.w.text(1297), "Continuous");
    EXPECT_EQ(win.w.text(1300), "10");
    EXPECT_EQ(win.w.text(1304), "1340");
    EXPECT_EQ(win.w.text(1309), "50");
    win.type(1300, 5889, "3");
    EXPECT_EQ(win.data.readByte(6896 + 8), 3);
    EXPECT_EQ(win.data.readByte(6896), 0);  // pattern 1 untouched
    win.type(1331, 5906, "700");            // step 9 of pattern 5
    EXPECT_EQ(win.frequencyByte(4, 8), 70);
    EXPECT_EQ(win.frequencyByte(0, 8), 0);
    // Out of range is ignored.
    win.view().selectPattern(8);
    EXPECT_EQ(win.view().pattern(), 4);
}

TEST(AlertToneWindow, OverviewCellsShowThePatternInColour) {
    Window win;
    // Pattern 1: 2100/100, off/100, 2100/100, off/100, 2100/100; repeat 1, pause 0.
    const int f1 = alertFrequencyCell(0), f2 = alertFrequencyCell(1), f6 = alertFrequencyCell(5);
    const int l2 = alertLengthCell(1), l6 = alertLengthCell(5);
    EXPECT_EQ(f1, 1362);
    EXPECT_EQ(alertFrequencyCell(8), 1378);
    EXPECT_EQ(alertLengthCell(15), 1393);
    EXPECT_EQ(win.w.text(f1), "2100");
    EXPECT_EQ(win.view().cellColour(f1), CellColour::Red);
    EXPECT_EQ(win.w.text(f2), "");  // off
    EXPECT_EQ(win.view().cellColour(f2), CellColour::ButtonFace);
    EXPECT_EQ(win.w.text(l2), "100");
    EXPECT_EQ(win.view().cellColour(l2), CellColour::ButtonFace);
    EXPECT_EQ(win.w.text(f6), "");
    EXPECT_EQ(win.w.text(l6), "");  // length 0
    EXPECT_EQ(win.w.text(kAlertRepeatCell), "1");
    EXPECT_EQ(win.w.text(kAlertPauseCell), "0");  // the pause keeps its 0
    win.view().selectPattern(4);
    EXPECT_EQ(win.w.text(kAlertRepeatCell), "Continuous");

    // Editing: the cell of the focused edit is green until the edit is left.
    win.view().onInputFocus(1305);  // step 2 frequency
    EXPECT_EQ(win.view().cellColour(f2), CellColour::Green);
    win.type(1305, 5892, "880");
    EXPECT_EQ(win.w.text(f2), "880");
    EXPECT_EQ(win.view().cellColour(f2), CellColour::Red);
    win.view().onInputFocus(kAlertPauseEdit);
    EXPECT_EQ(win.view().cellColour(kAlertPauseCell), CellColour::Green);
    win.binder->spinClicked(5889, kUp);  // a spin keeps it green and shows the new value
    EXPECT_EQ(win.w.text(kAlertPauseCell), "11");
    EXPECT_EQ(win.view().cellColour(kAlertPauseCell), CellColour::Green);
    win.binder->editDone(5889);
    EXPECT_EQ(win.view().cellColour(kAlertPauseCell), CellColour::ButtonFace);
}

TEST(AlertToneWindow, FirstLettersStandForTheirTexts) {
    Window win;
    EXPECT_EQ(win.view().letterText(1304, 'o'), "Off");
    EXPECT_EQ(win.view().letterText(1352, 'O'), "Off");  // step 16 frequency
    EXPECT_EQ(win.view().letterText(kAlertRepeatEdit, 'c'), "Continuous");
    EXPECT_EQ(win.view().letterText(kAlertPauseEdit, 'c'), std::nullopt);
    EXPECT_EQ(win.view().letterText(1309, 'o'), std::nullopt);  // a length
    EXPECT_EQ(win.view().letterText(1304, 'c'), std::nullopt);
    // The text is read back as 0.
    win.type(kAlertRepeatEdit, 5888, "Continuous");
    EXPECT_EQ(win.data.readByte(6897), 0);
}

TEST(AlertToneWindow, EnterMovesOnAndTheTestButtonOpensTheDialogOnTheTab) {
    Window win;
    win.w.focus = 1304;
    WindowMessage enter;
    enter.type = WindowMessage::KeyDown;
    enter.control = 1304;
    enter.key = kKeyEnter;
    EXPECT_TRUE(win.binder->preTranslate(enter));
    EXPECT_EQ(win.w.focus, 1309);
    int opened = -1;
    win.view().openAlertTest = [&](int p) { opened = p; };
    win.view().selectPattern(6);
    win.binder->buttonClicked(kAlertTestButton);
    EXPECT_EQ(opened, 6);
}

}  // namespace
