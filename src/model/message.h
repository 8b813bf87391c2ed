#pragma once
// The message holder: a refusal or notice that a lower layer leaves for the
// window that owns it. Nothing below the windows shows it; the window (or the
// command-line tool, or a test) reads it and shows it its own way.

#include <cstdint>
#include <string>

namespace dlu {

// Message-box style: one icon, one button set, one default button.
enum MsgStyle : unsigned {
    kMsgOk = 0x0000,
    kMsgOkCancel = 0x0001,
    kMsgYesNoCancel = 0x0003,
    kMsgYesNo = 0x0004,
    kMsgRetryCancel = 0x0005,
    kMsgIconStop = 0x0010,
    kMsgIconQuestion = 0x0020,
    kMsgIconWarning = 0x0030,
    kMsgIconInfo = 0x0040,
    kMsgDefault2 = 0x0100,
    kMsgDefault3 = 0x0200,
    kMsgButtonMask = 0x000F,
    kMsgIconMask = 0x00F0,
    kMsgDefaultMask = 0x0F00,
};

// Answers of a message box.
enum MsgAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7, kAnswerRetry = 4 };

// Captions of the messages every layer leaves: "Error" and "Warning".
constexpr uint32_t kCaptionError = 10001029;
constexpr uint32_t kCaptionWarning = 10001030;

struct Message {
    const void* owner = nullptr;  // the window that shows it, opaque here
    uint32_t textId = 0;          // the message's text ID; 0 when `literal` holds the text
    uint32_t captionId = 0;       // caption text ID; 0 means the product name "DLU-310R"
    unsigned style = kMsgOk;
    std::string literal;          // a text that is not in the language file (rare)
    std::string x, y, z;          // fills for "<<x>>", "<<y>>" and "<<z>>"
    std::string detail;           // the particular cause, shown after the text

    bool empty() const { return textId == 0 && literal.empty(); }
    void clear() {
        const void* keep = owner;
        *this = Message{};
        owner = keep;
    }
    void set(uint32_t text, uint32_t caption, unsigned st) {
        clear();
        textId = text;
        captionId = caption;
        style = st;
    }
};

// Replaces every "<<x>>" and "<<y>>" in a looked-up text (and "<<z>>", for the
// few texts of the program's own with a third value).
std::string fillPlaceholders(std::string text, const std::string& x, const std::string& y);
std::string fillPlaceholders(std::string text, const std::string& x, const std::string& y,
                             const std::string& z);

// The text of a message as it is shown: the looked-up text (or the literal)
// with its placeholders filled, and its detail as a paragraph of its own.
std::string messageText(const Message& m);

}  // namespace dlu
