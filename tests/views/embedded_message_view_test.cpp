// The embedded message windows: typed lines reach the image as code page
// bytes through the window's own commit, and the password window's Write
// and Password buttons run their dialogs with every button disabled.
#include <gtest/gtest.h>

#include "forms/fake_window.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "views/settings/embedded_message_view.h"

using namespace dlu;

namespace {

constexpr int kButtons[] = {1137, 4, 1136, 3};

// Builds a blank image for model row 0 with option 0 and binds the form to it. Every descriptor's
// control is added to the fake window before startUp, so startUp finds each control it fills.
struct Window {
    explicit Window(const FormDefinition& form, int command) {
        data.newImage(modelEntry(0).identity(0), 1, false);
        binder = makeFormBinder(data, form);
        binder->setHost(&host, command);
        binder->buildDescriptors();
        for (const ControlDescriptor& d : binder->descriptors()) w.add(d.control);
        binder->startUp(w, form.help);
    }
    CRadioData data;
    test::FakeWindow w;
    test::FakeHost host;
    std::unique_ptr<FormBinder> binder;
};

// Four cases. An empty line leaves the whole 32-byte field at 0xFF. Thirty-two characters fill it
// exactly. Each UTF-8 character becomes one byte, so "Grüße €" stores 7 bytes. An unmappable
// character is refused.
TEST(EmbeddedMessageWindows, TypedLinesAreStoredAsTheRadioShowsThem) {
    struct Case {
        const FormDefinition* form;
        int command, control, item, offset;
        std::string typed;
        bool taken;
        std::vector<uint8_t> stored;  // the start of the field; the rest 0xFF
    };
    const std::string full(32, 'M');
    const Case cases[] = {
        {&kEmbeddedMessageForm, kCmdEmbeddedMessage, 1190, 1536, 0x1D40, "", true, {}},
        {&kEmbeddedMessageForm, kCmdEmbeddedMessage, 1191, 1537, 0x1D60, full, true, std::vector<uint8_t>(32, 'M')},
        {&kEmbeddedMessagePasswordForm, kCmdEmbeddedMessagePassword, 1925, 1538, 0x1D80,
         "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", true, {'G', 'r', 0xFC, 0xDF, 'e', ' ', 0x80}},
        {&kEmbeddedMessagePasswordForm, kCmdEmbeddedMessagePassword, 1583, 1539, 0x1DA0,
         "\xE2\x86\x92", false, {}},  // an arrow has no byte in the code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Window win(*c.form, c.command);
        // The field is captured before typing so that a refused line can be checked as leaving the
        // bytes untouched.
        const std::vector<uint8_t> before(win.data.bytes().begin() + c.offset,
                                          win.data.bytes().begin() + c.offset + 32);
        win.w.setText(c.control, c.typed);
        win.binder->commitEdit(c.item, -1, 0);
        // Stored bytes are padded with 0xFF up to the 32-byte field width, so an empty case
        // expects 32 bytes of 0xFF.
        std::vector<uint8_t> expected = c.stored;
        expected.resize(32, 0xFF);
        const std::vector<uint8_t> after(win.data.bytes().begin() + c.offset,
                                         win.data.bytes().begin() + c.offset + 32);
        EXPECT_EQ(after, c.taken ? expected : before);
        if (c.taken) {
            // Only accepted text is checked: the box keeps the typed UTF-8 text, not the stored
            // bytes.
            EXPECT_EQ(win.w.text(c.control), c.typed);
        }
    }
}

TEST(EmbeddedMessageWindows, WriteAndPasswordRunTheirDialogsWithTheButtonsDisabled) {
    Window win(kEmbeddedMessagePasswordForm, kCmdEmbeddedMessagePassword);
    // Each runCommand call records the enabled state of all four buttons while the dialog is
    // running.
    struct Host : test::FakeHost {
        void runCommand(int command) override {
            test::FakeHost::runCommand(command);
            for (int id : kButtons) enabledDuring.push_back(window->at(id).enabled);
        }
        test::FakeWindow* window = nullptr;
        std::vector<bool> enabledDuring;
    } host;
    host.window = &win.w;
    // This replaces the Window's own host, so the commands reach this recording host.
    win.binder->setHost(&host, kCmdEmbeddedMessagePassword);
    win.binder->buttonClicked(1137);
    win.binder->buttonClicked(4);
    EXPECT_EQ(host.commands, (std::vector<int>{278, 277}));
    // Two clicks times four buttons gives eight records, all disabled.
    EXPECT_EQ(host.enabledDuring, std::vector<bool>(8, false));
    // After both dialogs return, every button is enabled again.
    for (int id : kButtons) EXPECT_TRUE(win.w.at(id).enabled) << id;
}

}  // namespace
