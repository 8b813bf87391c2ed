// The radio's two passwords and the recovery number as items.
//
//   0x1320  6 chars   read password, 0xFF-padded; 0xFF first means none
//   0x1338  6 chars   overwrite password, the same
//   0x1F86  the no-password bits of the identity (kNoReadPasswordField, ...)
//   0x0050  1 byte    0 while a recovery number is stored, 0xFF when not
//   0x1FA0  8 chars   recovery number
#include "model/item_index.h"
#include "model/radio_data.h"

namespace dlu {

namespace {

constexpr int kRecoveryPresenceOffset = 0x0050;
constexpr int kRecoveryLength = 8;

// The radio asks for a password only while its no-password bit is clear, so
// the bit follows the text: set for an empty password, clear otherwise.
bool setPassword(const ItemDef& def, CRadioData& data, int index, const std::string& text) {
    if (!plainSetText(def, data, index, text)) return false;
    const FieldSpec& flag =
        def.field.offset == 0x1320 ? kNoReadPasswordField : kNoOverwritePasswordField;
    return writeField(data.mutableBytes(), flag, text.empty() ? 1 : 0);
}

// Only a number of exactly eight characters is kept; anything else removes it.
bool setRecoveryNumber(const ItemDef& def, CRadioData& data, int index, const std::string& text) {
    const bool keep = text.size() == kRecoveryLength;
    if (!plainSetText(def, data, index, keep ? text : std::string())) return false;
    return data.writeByte(kRecoveryPresenceOffset, keep ? 0x00 : 0xFF);
}

ItemValue getRecoveryNumber(const ItemDef& def, const CRadioData& data, int index) {
    if (data.readByte(kRecoveryPresenceOffset) != 0) {
        ItemValue none;
        none.ok = true;
        return none;
    }
    return plainGet(def, data, index);
}

constexpr ItemDef kRows[] = {
    {.code = 4864,
     .field = {0x1320, Store::Chars, 0, 6},
     .show = Show::Chars,
     .setText = setPassword,
     .name = "read-password",
     .window = ItemWindow::Passwords,
     .help = 66583,
     .secret = true},
    {.code = 4865,
     .field = {0x1338, Store::Chars, 0, 6},
     .show = Show::Chars,
     .setText = setPassword,
     .name = "overwrite-password",
     .window = ItemWindow::Passwords,
     .help = 66583,
     .secret = true},
    {.code = 5120,
     .field = {0x1FA0, Store::Chars, 0, kRecoveryLength},
     .show = Show::Chars,
     .get = getRecoveryNumber,
     .setText = setRecoveryNumber,
     .name = "recovery-number",
     .window = ItemWindow::Passwords,
     .secret = true},
};

}  // namespace

const std::span<const ItemDef> kPasswordItems = kRows;

}  // namespace dlu
