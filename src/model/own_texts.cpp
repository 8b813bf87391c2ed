#include "model/own_texts.h"

#include "model/text_source.h"

namespace dlu {

namespace {

struct OwnRow {
    uint32_t id;
    const char* english;
};
// clang-format off
constexpr OwnRow kOwnTexts[] = {
    {kTextUnknownData,       "Unknown data"},
    {kTextMapZoneMissing,    "Channel map entry <<x>>: zone <<y>> does not exist"},
    {kTextMapChannelMissing, "Channel map entry <<x>>: channel <<y>> does not exist"},
    {kTextMapPastRecords,    "Channel map entry <<x>>: zone <<y>>, channel <<z>> points past the channel records"},
    {kTextMapOtherRecord,    "Channel map entry <<x>>: zone <<y>>, channel <<z>> points to a record of another channel"},
    {kTextMapListedTwice,    "Channel map entry <<x>>: zone <<y>>, channel <<z>> is listed twice"},
    {kTextMapSharedRecord,   "Channel map entry <<x>>: zone <<y>>, channel <<z>> shares its record with another entry"},
    {kTextMapOrphanRecord,   "Channel record <<x>> (zone <<y>>, channel <<z>>) is not in the channel map"},
    {kTextMapZoneCount,      "Zone <<x>> counts <<y>> channels but holds <<z>>"},
};
// clang-format on

}  // namespace

std::string ownText(uint32_t id, const std::vector<int>& numbers) {
    std::string text = tx(id);
    // A language file without the ID answers with a stand-in in angle brackets.
    if (text.empty() || text.front() == '<')
        for (const OwnRow& r : kOwnTexts)
            if (r.id == id) text = r.english;
    const char* marks[] = {"<<x>>", "<<y>>", "<<z>>"};
    for (size_t i = 0; i < numbers.size() && i < 3; ++i)
        if (size_t at = text.find(marks[i]); at != std::string::npos)
            text.replace(at, 5, std::to_string(numbers[i]));
    return text;
}

}  // namespace dlu
