#pragma once
// The program's own texts: the few messages that have no text ID of the
// language files. They carry IDs of our own, outside the 100GGNNN range, so
// that a language file may carry them too (as entries after the expected
// ones); where it does not, the English wording here is shown.

#include <cstdint>
#include <string_view>

namespace dlu {

enum OwnTextId : uint32_t {
    // Import.
    kOwnIncorrectFileType = 19001001,
    kOwnImportCounts = 19001002,  // <<x>> rows imported, <<y>> rows skipped
    // Channel map check and repair. <<x>> is a map entry or record number,
    // <<y>> the channel as kOwnMapChannel names it.
    kOwnMapChannel = 19002001,  // <<x>> zone, <<y>> channel
    kOwnMapZoneMissing = 19002002,
    kOwnMapChannelMissing = 19002003,
    kOwnMapPastRecords = 19002004,
    kOwnMapOtherRecord = 19002005,
    kOwnMapListedTwice = 19002006,
    kOwnMapSharedRecord = 19002007,
    kOwnMapOrphanRecord = 19002008,
    kOwnMapZoneCount = 19002009,       // <<x>> zone, <<y>> counted, <<z>> found
    kOwnMapRepairQuestion = 19002010,  // <<x>> the problems found, or nothing
    // Paste.
    kOwnPasteDoesNotFit = 19003001,  // <<x>> the slot number
    // Forms: a read-only value the data model cannot show.
    kOwnUnknownData = 19004001,
    // The data file password stamp.
    kOwnStampUnavailable = 19005001,
    kOwnStampNotKept = 19005002,
    kOwnSaveUnstamped = 19005003,
    // Reading the radio back after a write. <<x>> the address ranges.
    kOwnVerifyFailed = 19006001,
    kOwnVerifyNoReadBack = 19006002,
    kOwnVerifyPassed = 19006003,
    kOwnVerifyCheck = 19006004,
    // A check box beside a masked password: shows its characters.
    kOwnShowPassword = 19007001,
};

// A list entry that is a plain number (a channel number) names it by the
// text ID kOwnNumberBase + n; its text is the number itself, in every language.
constexpr uint32_t kOwnNumberBase = 19900000;
constexpr int kOwnNumberCount = 256;
constexpr uint32_t numberText(int n) {
    return kOwnNumberBase + static_cast<uint32_t>(n);
}

constexpr bool isOwnTextId(uint32_t id) {
    return id >= 19000000 && id < 20000000;
}

// The English wording of an own text; empty for any other ID.
std::string_view ownText(uint32_t id);

}  // namespace dlu
