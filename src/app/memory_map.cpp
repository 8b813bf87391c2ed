/*
 * Maps between image offsets and map cells, reads and formats the texts of the address box and the
 * cells, and runs the dialog's logic on a private copy of the image. Edits, copies and pastes all
 * work on that copy. commit moves the copy into the target image, derives its model state again
 * and checks its channel map. Both commit and close store the top row and the address in the
 * shared MemoryMapState, which also keeps the clipboard from one opening to the next.
 */
#include "app/memory_map.h"

#include <algorithm>
#include <cstdio>

namespace dlu {

namespace {

constexpr uint32_t kTextNotSupported = 10008021;
// The number of identity bytes that commit compares, starting at kIdentityOffset.
constexpr int kIdentitySize = 8;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Keeps the row in 0..511 and the column in 1..16, so that any cell given maps to an offset inside
// the image.
MapCell clampCell(MapCell cell) {
    return {std::clamp(cell.row, 0, kMemoryMapRows - 1),
            std::clamp(cell.column, 1, kMemoryMapColumns)};
}

}  // namespace

// Row 0, column 1 gives 8192 - 16 - 1 + 1 - 0 = 8176 (0x1FF0), and row 511, column 16 gives 8192 -
// 17 + 16 - 8176 = 15.
int offsetOfCell(MapCell cell) {
    return kImageSize - kMemoryMapColumns - 1 + cell.column - kMemoryMapColumns * cell.row;
}

// This is the inverse of offsetOfCell. Offset 8176 gives row 511 - 511 = 0 and column (8176 & 15)
// + 1 = 1.
MapCell cellOfOffset(int offset) {
    return {kMemoryMapRows - 1 - offset / kMemoryMapColumns, (offset & 0xF) + 1};
}

std::optional<int> parseMapAddress(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty() || text.size() > 8) return std::nullopt;
    int value = 0;
    for (char c : text) {
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + d;
    }
    // Leading zeros are accepted, so "00001FFF" gives 8191, while "2000" (8192) is refused.
    if (value >= kImageSize) return std::nullopt;
    return value;
}

std::string formatMapAddress(int offset) {
    char text[8];
    // The mask keeps at most four digits and "%.4X" pads to four, so offset 5 shows as "0005" and
    // the text always fits the buffer.
    std::snprintf(text, sizeof text, "%.4X", static_cast<unsigned>(offset) & 0xFFFF);
    return text;
}

std::string hexCellText(uint8_t value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

char characterCellText(uint8_t value) {
    // Only printable ASCII, 0x20..0x7E, shows as itself.
    return value >= 0x20 && value < 0x7F ? static_cast<char>(value) : '.';
}

std::optional<uint8_t> parseHexCell(std::string_view text) {
    if (text.empty()) return 0xFF;
    if (text.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : text) {
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + d;
    }
    return static_cast<uint8_t>(value);
}

uint8_t parseCharacterCell(std::string_view text) {
    return text.empty() ? 0 : static_cast<uint8_t>(text.front());
}

// The copy's model state is derived from its own identity bytes so that reads through it match
// them. A stored top row of -1 means the map was never shown, so the default is used.
CMemoryMap::CMemoryMap(const CRadioData& image, MemoryMapState& state) : state_(state) {
    copy_.copyImageFrom(image);
    copy_.deriveModelState();
    setTopRow(state.topRow < 0 ? kMemoryMapDefaultTopRow : state.topRow);
    address_ = state.address;
    // The stored address is kept as typed. When it does not parse, the current cell stays at row
    // 0, column 1.
    if (std::optional<int> offset = parseMapAddress(address_)) current_ = cellOfOffset(*offset);
}

void CMemoryMap::setTopRow(int row) {
    topRow_ = std::clamp(row, 0, kMemoryMapRows - 1);
}

bool CMemoryMap::enterAddress(std::string_view text) {
    const std::optional<int> offset = parseMapAddress(text);
    if (!offset) return false;
    current_ = cellOfOffset(*offset);
    // The view scrolls only as far as needed. Address "1FF0" gives row 0, so a top row of 498
    // becomes 0.
    if (current_.row < topRow_) topRow_ = current_.row;
    if (current_.row > topRow_ + kMemoryMapVisibleRows - 1)
        topRow_ = current_.row - (kMemoryMapVisibleRows - 1);
    // The text is stored formatted, so " 1f " becomes "001F".
    address_ = formatMapAddress(*offset);
    return true;
}

void CMemoryMap::setCurrent(MapCell cell) {
    current_ = clampCell(cell);
    address_ = formatMapAddress(offsetOfCell(current_));
}

bool CMemoryMap::editHexCell(MapCell cell, std::string_view text) {
    const std::optional<uint8_t> value = parseHexCell(text);
    if (!value) return false;
    // The result is writeByte's, so a write the copy refuses gives false just like text that does
    // not parse.
    return copy_.writeByte(offsetOfCell(clampCell(cell)), *value);
}

void CMemoryMap::editCharacterCell(MapCell cell, std::string_view text) {
    copy_.writeByte(offsetOfCell(clampCell(cell)), parseCharacterCell(text));
}

void CMemoryMap::copyRows(int first, int last) {
    first = std::clamp(first, 0, kMemoryMapRows - 1);
    last = std::clamp(last, 0, kMemoryMapRows - 1);
    if (first > last) std::swap(first, last);
    state_.clipboard.clear();
    for (int row = first; row <= last; ++row) {
        std::array<uint8_t, kMemoryMapColumns> record;
        // The bytes come from the private copy, so edits not yet committed are copied too.
        for (int k = 1; k <= kMemoryMapColumns; ++k) record[k - 1] = byteAt({row, k});
        state_.clipboard.push_back(record);
    }
}

int CMemoryMap::paste() {
    int written = 0;
    for (const auto& record : state_.clipboard) {
        const int row = current_.row + written;
        // Pasting stops at the last row: three rows pasted at row 510 write only two.
        if (row >= kMemoryMapRows) break;
        for (int k = 1; k <= kMemoryMapColumns; ++k)
            copy_.writeByte(offsetOfCell({row, k}), record[k - 1]);
        ++written;
    }
    return written;
}

MemoryMapResult CMemoryMap::commit(CRadioData& target) {
    MemoryMapResult result;
    result.changed =
        !std::equal(target.bytes().begin(), target.bytes().end(), copy_.bytes().begin());
    // The bytes are compared before the copy below, which makes them equal.
    result.identityChanged = !std::equal(target.bytes().begin() + kIdentityOffset,
                                         target.bytes().begin() + kIdentityOffset + kIdentitySize,
                                         copy_.bytes().begin() + kIdentityOffset);
    target.copyImageFrom(copy_);
    // Capacity, zone layout and band limits follow the identity bytes, so
    // they are derived again before anything reads a channel.
    target.deriveModelState();
    result.unknownModel = findModel(target.identity()) < 0;
    result.channelMap = checkChannelMap(target);
    // OK also remembers the view, through the same close that Cancel uses.
    close();
    return result;
}

void CMemoryMap::close() {
    state_.topRow = topRow_;
    state_.address = address_;
}

std::vector<Message> memoryMapNotices(const MemoryMapResult& result) {
    std::vector<Message> notices;
    if (result.unknownModel) {
        Message m;
        m.set(kTextNotSupported, kCaptionWarning, kMsgOk | kMsgIconWarning);
        notices.push_back(m);
    }
    // The channel map finding has no text id; describeMapReport supplies its words as a literal.
    if (!result.channelMap.ok()) {
        Message m;
        m.set(0, kCaptionWarning, kMsgOk | kMsgIconWarning);
        m.literal = describeMapReport(result.channelMap);
        notices.push_back(m);
    }
    return notices;
}

}  // namespace dlu
