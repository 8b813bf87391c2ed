#include "i18n/display_text.h"

#include <gtest/gtest.h>

namespace dlu {
namespace {

TEST(DisplayText, Utf8PassesAndAnythingElseIsWindows1252) {
    const struct {
        const char* bytes;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"Channel\tA\n", "Channel\tA\n"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},                    // valid UTF-8 stays
        {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},              // euro sign in UTF-8
        {"Caf\xE9", "Caf\xC3\xA9"},                        // Windows-1252 e acute
        {"\x80", "\xE2\x82\xAC"},                          // Windows-1252 euro
        {"\x9F", "\xC5\xB8"},                              // Y diaeresis
        {"\x81", "\xC2\x81"},                              // undefined byte kept as U+0081
        {"\xC3", "\xC3\x83"},                              // cut-off sequence
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                  // overlong form
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // surrogate
        {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},  // past U+10FFFF
        {"\xF0\x9F\x93\xBB", "\xF0\x9F\x93\xBB"},                          // four-byte form is fine
    };
    for (const auto& c : cases) EXPECT_EQ(toDisplayUtf8(c.bytes), c.shown) << c.bytes;
}

}  // namespace
}  // namespace dlu
