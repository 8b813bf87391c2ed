#pragma once
// The program's own texts: the few sentences it shows that the language files
// of the radio's software never carried. Each has a text ID of its own, so a
// language file may carry it; without one the English here is shown.
// "<<x>>", "<<y>>" and "<<z>>" stand for numbers filled in by `ownText`.

#include <cstdint>
#include <string>
#include <vector>

namespace dlu {

enum OwnText : uint32_t {
    kTextUnknownData = 19001001,
    kTextMapZoneMissing = 19001010,     // entry <<x>>: zone <<y>> does not exist
    kTextMapChannelMissing = 19001011,  // entry <<x>>: channel <<y>> does not exist
    kTextMapPastRecords = 19001012,
    kTextMapOtherRecord = 19001013,
    kTextMapListedTwice = 19001014,
    kTextMapSharedRecord = 19001015,
    kTextMapOrphanRecord = 19001016,
    kTextMapZoneCount = 19001017,
};

// The text of the language file when it has the ID, else the English one,
// with <<x>>, <<y>>, <<z>> replaced by the numbers in order.
std::string ownText(uint32_t id, const std::vector<int>& numbers = {});

}  // namespace dlu
