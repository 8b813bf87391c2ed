// The Sendral fleet list: eight (fleet, ID) entries of 4 bytes from 5392.
//
//   byte 0     fleet: 0xFF free, 0 the "All" word, 1..250 is fleet - 99 (100..349)
//   bytes 1..2 ID, low byte first: 0xFFFF free, 0 the "All" word,
//              1..4000 is ID - 999 (1000..4999)
//   byte 3     not used here
//
// The radio pairs the two halves: an entry is either wholly free or has both
// a fleet and an ID, so setting one half of a free entry gives the other half
// the "All" value, and clearing either half frees both.
//
// The plain Sendral settings:
//   4696 status hold   byte 5331 bit 5
#include "model/sendral_items.h"

#include <algorithm>
#include <cctype>

#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/text_source.h"

namespace dlu {

namespace {
constexpr uint32_t kTextAll = 10001064;

int fleetOffset(int entry) {
    return kFleetListOffset + kFleetEntrySize * entry;
}
bool entryOk(int entry) {
    return entry >= 0 && entry < kFleetListEntries;
}
int storedFleet(const CRadioData& d, int entry) {
    return d.readByte(fleetOffset(entry));
}
int storedId(const CRadioData& d, int entry) {
    const int at = fleetOffset(entry);
    return d.readByte(at + 1) | (d.readByte(at + 2) << 8);
}
void storeFleet(CRadioData& d, int entry, int value) {
    d.writeByte(fleetOffset(entry), static_cast<uint8_t>(value));
}
void storeId(CRadioData& d, int entry, int value) {
    const int at = fleetOffset(entry);
    d.writeByte(at + 1, static_cast<uint8_t>(value & 0xFF));
    d.writeByte(at + 2, static_cast<uint8_t>(value >> 8));
}

// Shown numbers come out as their stored form: the offset, with everything
// below the first number raised to it and everything above capped.
int fleetFromNumber(long long n) {
    if (n <= 0) return 0;
    if (n < kFleetMin) return 1;
    return static_cast<int>(std::min<long long>(n, kFleetMax) - 99);
}
int idFromNumber(long long n) {
    if (n <= 0) return 0;
    if (n < kIdMin) return 1;
    return static_cast<int>(std::min<long long>(n, kIdMax) - 999);
}

// A cell's text: "" frees, the "All" word is 0, otherwise digits only.
// Returns false for anything else; `free` tells the empty text apart.
bool readCell(const std::string& text, bool& free, long long& number) {
    free = text.empty();
    number = 0;
    if (free || text == tx(kTextAll)) return true;
    if (text.size() > 12) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        number = number * 10 + (c - '0');
    }
    return true;
}

ItemValue fleetGet(const ItemDef&, const CRadioData& d, int entry) {
    if (!entryOk(entry)) return {};
    const int v = storedFleet(d, entry);
    if (v == 0xFF) return {0, "", true};
    if (v == 0) return {0, tx(kTextAll), true};
    if (v <= 250) return {v + 99, std::to_string(v + 99), true};
    return {v + 99, "", false};
}

ItemValue idGet(const ItemDef&, const CRadioData& d, int entry) {
    if (!entryOk(entry)) return {};
    const int v = storedId(d, entry);
    if (v == 0xFFFF) return {0, "", true};
    if (v == 0) return {0, tx(kTextAll), true};
    if (v <= 4000) return {v + 999, std::to_string(v + 999), true};
    return {v + 999, "", false};
}

bool fleetStore(CRadioData& d, int entry, int fleet) {
    storeFleet(d, entry, fleet);
    if (storedId(d, entry) == 0xFFFF) storeId(d, entry, 0);
    return true;
}
bool idStore(CRadioData& d, int entry, int id) {
    storeId(d, entry, id);
    if (storedFleet(d, entry) == 0xFF) storeFleet(d, entry, 0);
    return true;
}
bool freeEntry(CRadioData& d, int entry) {
    storeFleet(d, entry, 0xFF);
    storeId(d, entry, 0xFFFF);
    return true;
}

bool fleetSet(const ItemDef&, CRadioData& d, int entry, int value) {
    if (d.refusesEdits() || !entryOk(entry)) return false;
    return fleetStore(d, entry, fleetFromNumber(value));
}
bool idSet(const ItemDef&, CRadioData& d, int entry, int value) {
    if (d.refusesEdits() || !entryOk(entry)) return false;
    return idStore(d, entry, idFromNumber(value));
}

bool fleetSetText(const ItemDef&, CRadioData& d, int entry, const std::string& text) {
    bool free = false;
    long long n = 0;
    if (d.refusesEdits() || !entryOk(entry) || !readCell(text, free, n)) return false;
    return free ? freeEntry(d, entry) : fleetStore(d, entry, fleetFromNumber(n));
}
bool idSetText(const ItemDef&, CRadioData& d, int entry, const std::string& text) {
    bool free = false;
    long long n = 0;
    if (d.refusesEdits() || !entryOk(entry) || !readCell(text, free, n)) return false;
    return free ? freeEntry(d, entry) : idStore(d, entry, idFromNumber(n));
}

// The Sendral window exists on Sendral radios (signaling option 0) only.
int sendralOnly(const CRadioData& d) {
    return d.signalingOption() == 0 ? 1 : 0;
}
int fleetEntries(const CRadioData& d) {
    return sendralOnly(d) * kFleetListEntries;
}

constexpr ItemDef kSettingRows[] = {
    {.code = 4696, .field = {5331, Store::Bits, 5, 1}, .show = Show::OnOff, .name = "status-hold",
     .window = ItemWindow::Sendral, .countFor = sendralOnly},
};

constexpr ItemDef kRows[] = {
    {.code = kItemFleetListFleet,
     .field = {kFleetListOffset, Store::Byte},
     .stride = kFleetEntrySize,
     .get = fleetGet,
     .set = fleetSet,
     .setText = fleetSetText,
     .name = "fleet-list-fleet",
     .window = ItemWindow::Sendral,
     .countFor = fleetEntries},
    {.code = kItemFleetListId,
     .field = {kFleetListOffset + 1, Store::Word16},
     .stride = kFleetEntrySize,
     .get = idGet,
     .set = idSet,
     .setText = idSetText,
     .name = "fleet-list-id",
     .window = ItemWindow::Sendral,
     .countFor = fleetEntries},
};
}  // namespace

bool fleetEntryInUse(const CRadioData& data, int entry) {
    return entryOk(entry) && storedFleet(data, entry) != 0xFF && storedId(data, entry) != 0xFFFF;
}

const std::span<const ItemDef> kSendralFleetItems = kRows;
const std::span<const ItemDef> kSendralItems = kSettingRows;

}  // namespace dlu
