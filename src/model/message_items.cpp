// The embedded message lines: 32 characters each, the rest of the field
// 0xFF. The radio shows the first pair; the second pair reaches the radio
// only through the Write button of its own window.
//
//   1536, 1537  0x1D40, 0x1D60   embedded message
//   1538, 1539  0x1D80, 0x1DA0   embedded message with password
#include "model/item_index.h"
#include "model/radio_data.h"

namespace dlu {

namespace {

constexpr int kLineLength = 32;

// A 0x00 ends the line as a 0xFF does.
ItemValue lineGet(const ItemDef& def, const CRadioData& d, int index) {
    ItemValue v = plainGet(def, d, index);
    if (const size_t end = v.text.find('\0'); end != std::string::npos) v.text.resize(end);
    return v;
}

constexpr ItemDef line(int code, const char* name, uint16_t offset, ItemWindow window, int help) {
    return {.code = code, .field = {offset, Store::Chars, 0, kLineLength}, .show = Show::Chars,
            .get = lineGet, .name = name, .window = window, .help = help};
}

constexpr ItemDef kRows[] = {
    line(1536, "message-line-1", 0x1D40, ItemWindow::EmbeddedMessage, 65811),
    line(1537, "message-line-2", 0x1D60, ItemWindow::EmbeddedMessage, 65811),
    line(1538, "password-message-line-1", 0x1D80, ItemWindow::EmbeddedMessagePassword, 65829),
    line(1539, "password-message-line-2", 0x1DA0, ItemWindow::EmbeddedMessagePassword, 65829),
};

}  // namespace

const std::span<const ItemDef> kMessageItems = kRows;

}  // namespace dlu
