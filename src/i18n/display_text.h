#pragma once
// The one conversion a text undergoes on its way to the screen.
//
// Language files are bytes in their language's code page and the program
// keeps, compares and stores them exactly as read. Only where a text is handed
// to the window layer (which wants UTF-8) is it converted, by this rule:
//   - bytes that form valid UTF-8 are taken as UTF-8 unchanged;
//   - anything else is read as Windows-1252 (the code page of the western
//     language files) and converted to UTF-8. The five bytes Windows-1252
//     leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control
//     characters of the same number, so no byte is lost.
// Call it at the display boundary only, never on texts that are stored or
// compared.

#include <string>
#include <string_view>

namespace dlu {

bool isValidUtf8(std::string_view bytes);
std::string toDisplayUtf8(std::string_view bytes);

}  // namespace dlu
