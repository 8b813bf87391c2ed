// The MDC-1200 settings.
//
//   5456  own ID, low byte     5457  own ID, high byte: four hex digits,
//         high byte first as shown; the radio reserves IDs from E000 and 0000
//   5458  data TX modulation delay, ms (word)
//   5460  bit 0 PTT ID side tone, bit 1 stun status validation, bit 2 radio check
//   5461  ACK delay time, 5463 maximum ACK delay time: hundredths of a second
//         (words); below 10 s the radio counts in steps of 0.5 s
#include "model/mdc_items.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "model/codecs.h"
#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"

namespace dlu {

namespace {
constexpr ItemWindow kWin = ItemWindow::Mdc1200;
// The own ID is kept as two separate bytes, low byte first; ownIdGet and ownIdSetText read and
// write each byte on its own.
constexpr int kIdLow = 5456, kIdHigh = 5457;
// F is missing on purpose, so ownIdSetText refuses any typed ID containing F.
constexpr std::string_view kIdDigits = "0123456789ABCDE";

// Gives a count of 1 under MDC-1200 signaling and 0 otherwise; every row of this file uses it as
// countFor.
int mdcOnly(const CRadioData& d) {
    return d.signalingOption() == kSignalingMdc1200 ? 1 : 0;
}

// Shows the high byte first as four uppercase hex digits: low 0x34 and high 0x12 give "1234" and
// value 0x1234. Both bytes 0x00 or both 0xFF show as empty text.
ItemValue ownIdGet(const ItemDef&, const CRadioData& d, int) {
    const int low = d.readByte(kIdLow), high = d.readByte(kIdHigh);
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X", high, low);
    ItemValue v{high << 8 | low, text, true};
    if ((low == 0 && high == 0) || v.text == "FFFF") v.text.clear();
    return v;
}
// Expects uppercase digits 0-9 and A-F only; an empty string gives 0. Example: "DE" is 13*16+14 =
// 222.
int hexValue(const std::string& digits) {
    int v = 0;
    for (char c : digits) v = v * 16 + (c <= '9' ? c - '0' : c - 'A' + 10);
    return v;
}
// The text is uppercased before the character check, so a lowercase ID is accepted.
bool ownIdSetText(const ItemDef&, CRadioData& d, int, const std::string& typed) {
    if (d.refusesEdits()) return false;
    std::string t = typed;
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!onlyCharacters(d, t, kIdDigits)) return false;
    if (t.size() > 4) {
        refuseItem(d, "longer than 4 characters");
        return false;
    }
    std::string high, low;
    // Four digits split 2/2; an ID from E000 becomes DEEE and 0000 becomes 0001. Three digits
    // split 1/2, so "ABC" writes high 0x0A and low 0xBC. One or two digits go to the low byte with
    // high 0, and "0" becomes 01.
    switch (t.size()) {
        case 4:
            high = t.substr(0, 2);
            low = t.substr(2);
            if (high[0] == 'E') {
                high = "DE";
                low = "EE";
            } else if (high == "00" && low == "00") {
                low = "01";
            }
            break;
        case 3:
            high = t.substr(0, 1);
            low = t.substr(1);
            if (high == "0" && low == "00") low = "01";
            break;
        // Empty input writes 0 to both bytes, which ownIdGet shows as empty.
        case 0:
            break;
        default:
            low = t == "0" || t == "00" ? "01" : t;
            break;
    }
    d.writeByte(kIdLow, static_cast<uint8_t>(hexValue(low)));
    d.writeByte(kIdHigh, static_cast<uint8_t>(hexValue(high)));
    return true;
}

// Stored hundredths are shown as whole seconds, the separator and two decimals: 150 shows as
// "1.50" with a '.' separator.
ItemValue ackGet(const ItemDef& def, const CRadioData& d, int index) {
    ItemValue v = plainGet(def, d, index);
    char text[16];
    std::snprintf(text, sizeof text, "%d%c%02d", v.value / 100, decimalSeparator(), v.value % 100);
    v.text = text;
    return v;
}
// Clamps to 0.5..60 s. Below 10 s the value is rounded down to a multiple of 50: 737 becomes 700
// and 999 becomes 950, while 1234 is kept.
bool ackSet(const ItemDef& def, CRadioData& d, int index, int value) {
    value = std::clamp(value, 50, 6000);
    if (value <= 999) value -= value % 50;
    return plainSet(def, d, index, value);
}
bool ackSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    if (d.refusesEdits()) return false;
    // twoDecimals turns '.' or ',' into the locale separator, so "1.5" passes the character check
    // as 1<sep>50. A string like "12345" becomes eight characters and so is set to 6000.
    const std::string shown = twoDecimals(text);
    if (!onlyCharacters(d, shown, std::string("0123456789") + decimalSeparator())) return false;
    // Up to four digits before the separator fit the box; longer is the top.
    return ackSet(def, d, index, shown.size() > 7 ? 6000 : digitsToInt(shown));
}

// One bit of byte 5460 per option, shown as on/off.
constexpr ItemDef check(int code, const char* name, uint8_t bit, int help) {
    return {.code = code, .field = {5460, Store::Bits, bit, 1}, .show = Show::OnOff, .name = name,
            .window = kWin, .help = help, .countFor = mdcOnly};
}
constexpr ItemDef ack(int code, const char* name, uint16_t offset, int help) {
    return {.code = code, .field = {offset, Store::Word16}, .min = 50, .max = 6000, .get = ackGet,
            .set = ackSet, .setText = ackSetText, .name = name, .window = kWin, .help = help,
            .countFor = mdcOnly};
}

// The own ID row spans both ID bytes as one word, but its own get and setText handle the bytes
// separately.
constexpr ItemDef kRows[] = {
    {.code = kItemMdcOwnId, .field = {kIdLow, Store::Word16}, .get = ownIdGet,
     .setText = ownIdSetText, .name = "mdc-own-id", .window = kWin, .help = 69633,
     .countFor = mdcOnly},
    {.code = 6657, .field = {5458, Store::Word16}, .min = 0, .max = 6000,
     .name = "mdc-data-modulation-delay", .window = kWin, .help = 69634, .countFor = mdcOnly},
    ack(kItemMdcAckDelay, "mdc-ack-delay-time", 5461, 69635),
    ack(kItemMdcMaxAckDelay, "mdc-maximum-ack-delay-time", 5463, 69636),
    check(6658, "mdc-ptt-id-side-tone", 0, 69637),
    check(6659, "mdc-stun-status-validation", 1, 69638),
    check(6660, "mdc-radio-check", 2, 69639),
};
}  // namespace

// The first '.', ',' or locale separator splits the text. The fraction is padded with 0 or cut to
// two digits, and an empty whole part becomes 0: ",5" gives 0<sep>50 and "3.14159" gives 3<sep>14.
std::string twoDecimals(const std::string& text) {
    const char separator = decimalSeparator();
    const size_t at = text.find_first_of(std::string(".,") + separator);
    std::string whole = text.substr(0, at), fraction;
    if (at != std::string::npos) fraction = text.substr(at + 1);
    fraction.resize(2, '0');
    if (whole.empty()) whole = "0";
    return whole + separator + fraction;
}

const std::span<const ItemDef> kMdcItems = kRows;

}  // namespace dlu
