#include "model/own_texts.h"

#include <array>
#include <string>

#include <algorithm>
#include <iterator>

namespace dlu {

namespace {
struct OwnText {
    uint32_t id;
    std::string_view english;
};

constexpr OwnText kOwnTexts[] = {
    {kOwnIncorrectFileType, "Incorrect file type."},
    {kOwnImportCounts, "Rows imported: <<x>>, rows skipped: <<y>>."},
    {kOwnMapChannel, "zone <<x>>, channel <<y>>"},
    {kOwnMapZoneMissing, "Channel map entry <<x>>: zone <<y>> does not exist"},
    {kOwnMapChannelMissing, "Channel map entry <<x>>: channel <<y>> does not exist"},
    {kOwnMapPastRecords, "Channel map entry <<x>>: <<y>> points past the channel records"},
    {kOwnMapOtherRecord, "Channel map entry <<x>>: <<y>> points to a record of another channel"},
    {kOwnMapListedTwice, "Channel map entry <<x>>: <<y>> is listed twice"},
    {kOwnMapSharedRecord, "Channel map entry <<x>>: <<y>> shares its record with another entry"},
    {kOwnMapOrphanRecord, "Channel record <<x>> (<<y>>) is not in the channel map"},
    {kOwnMapZoneCount, "Zone <<x>> counts <<y>> channels but holds <<z>>"},
    {kOwnMapRepairQuestion,
     "<<x>>Repair the channel map now? Entries that cannot be used are removed; channels that "
     "are intact stay as they are."},
    {kOwnUnknownData, "Unknown data"},
    {kOwnPasteDoesNotFit,
     "The copied channel for row <<x>> does not fit this model (its frequencies or settings are "
     "not possible here). It was not pasted."},
    {kOwnStampUnavailable,
     "The data file password cannot be had back from the credential store in this session "
     "(no keyring answers, or it no longer holds the password). Data files saved now cannot "
     "carry the password: each save asks first. Set the password again under Security to "
     "stamp files once more."},
    {kOwnStampNotKept,
     "The credential store did not take the data file password. Data files saved until the "
     "program ends carry it; after the next start they cannot, until the password is set "
     "again under Security."},
    {kOwnSaveUnstamped,
     "Data files should carry the data file password, but the password cannot be had in "
     "this session. Save this file without the password?"},
    {kOwnVerifyFailed,
     "The radio read back does not hold what was written at <<x>>. The write failed: write "
     "the radio again, and if the difference stays, have the radio serviced."},
    {kOwnVerifyNoReadBack,
     "The radio could not be read back after the write, so the write is not verified."},
    {kOwnVerifyPassed, "The radio was read back and holds what was written."},
    {kOwnVerifyCheck, "&Verify: read the radio back after writing"},
    {kOwnShowPassword, "Show"},
};
}  // namespace

std::string_view ownText(uint32_t id) {
    if (id >= kOwnNumberBase && id < kOwnNumberBase + kOwnNumberCount) {
        static const auto numbers = [] {
            std::array<std::string, kOwnNumberCount> all;
            for (int n = 0; n < kOwnNumberCount; ++n) all[n] = std::to_string(n);
            return all;
        }();
        return numbers[id - kOwnNumberBase];
    }
    const auto* it = std::find_if(std::begin(kOwnTexts), std::end(kOwnTexts),
                                  [id](const OwnText& t) { return t.id == id; });
    return it == std::end(kOwnTexts) ? std::string_view() : it->english;
}

}  // namespace dlu
