#pragma once
// The memory map: all 8192 image bytes as 512 rows of 16, edited on a
// private copy that goes back to the program's image only on OK.
//
// Rows run from the top of memory down: row r, column k (1..16) shows the
// byte at 8175 + k - 16r, so row 0 holds 0x1FF0..0x1FFF and row 511 holds
// 0x0000..0x000F.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/channels.h"
#include "model/message.h"
#include "model/radio_data.h"

namespace dlu {

constexpr int kMemoryMapRows = 512;
constexpr int kMemoryMapColumns = 16;
constexpr int kMemoryMapVisibleRows = 16;  // the row shown may sit 15 rows below the top
constexpr int kMemoryMapDefaultTopRow = 498;

// Dialog and texts.
enum MemoryMapIds : uint32_t {
    kMemoryMapCaption = 10018001,
    kMemoryMapCharacterLabel = 10018002,
    kMemoryMapCopyText = 10001044,
    kMemoryMapPasteText = 10001016,
    kMemoryMapCopyCommand = 32825,
    kMemoryMapPasteCommand = 32826,
};

struct MapCell {
    int row = 0;     // 0..511, top to bottom
    int column = 1;  // 1..16
    bool operator==(const MapCell&) const = default;
};

int offsetOfCell(MapCell cell);
MapCell cellOfOffset(int offset);

// The address box: hexadecimal, 0..8191; anything else is nullopt.
std::optional<int> parseMapAddress(std::string_view text);
std::string formatMapAddress(int offset);  // "%.4X"

std::string hexCellText(uint8_t value);  // "%02X"
// The byte as a character; bytes with no printable character show as '.'.
char characterCellText(uint8_t value);
// A typed hexadecimal cell: empty is 0xFF, one digit gets a leading 0;
// anything but one or two hex digits is nullopt.
std::optional<uint8_t> parseHexCell(std::string_view text);
// A typed character cell: the code of the first character, 0 when empty.
uint8_t parseCharacterCell(std::string_view text);

// What the main frame keeps between openings, and the memory map's own
// clipboard, kept for the whole run.
struct MemoryMapState {
    std::string address = "0000";
    bool showCharacters = false;
    int topRow = -1;
    std::vector<std::array<uint8_t, kMemoryMapColumns>> clipboard;
};

// What OK found, for the main frame to act on.
struct MemoryMapResult {
    bool identityChanged = false;  // rebuild the menus and reset the windows
    bool unknownModel = false;     // the identity is not in the model list
    MapReport channelMap;          // what the channel map check found
    bool changed = false;          // any byte differs from before
};

// The dialog's logic.
class CMemoryMap {
  public:
    // Showing: takes a private copy of the image and restores the state.
    CMemoryMap(const CRadioData& image, MemoryMapState& state);

    const CRadioData& copy() const { return copy_; }
    uint8_t byteAt(MapCell cell) const { return copy_.readByte(offsetOfCell(cell)); }

    MapCell current() const { return current_; }
    int topRow() const { return topRow_; }
    void setTopRow(int row);
    const std::string& addressText() const { return address_; }
    bool showCharacters() const { return state_.showCharacters; }
    void setShowCharacters(bool on) { state_.showCharacters = on; }

    // The address box lost the focus: a valid address selects its cell,
    // brings its row into view and is padded to four digits. False (and
    // nothing changed) for anything else.
    bool enterAddress(std::string_view text);
    // The current cell moved: the address box follows.
    void setCurrent(MapCell cell);

    bool editHexCell(MapCell cell, std::string_view text);
    void editCharacterCell(MapCell cell, std::string_view text);

    // Rows first..last (either order) replace the clipboard.
    void copyRows(int first, int last);
    bool canPaste() const { return !state_.clipboard.empty(); }
    // Writes the clipboard from the current row down, as far as the last
    // row. Returns the number of rows written.
    int paste();

    // OK: the private image goes to `target`, whose model state is derived
    // again and whose channel map is checked.
    MemoryMapResult commit(CRadioData& target);
    // OK and Cancel both remember where the view was.
    void close();

  private:
    CRadioData copy_;
    MemoryMapState& state_;
    MapCell current_;
    int topRow_ = kMemoryMapDefaultTopRow;
    std::string address_;
};

// The messages for what OK found, one a finding; none when all is well.
std::vector<Message> memoryMapNotices(const MemoryMapResult& result);

}  // namespace dlu
