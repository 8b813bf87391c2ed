/*
 * Builds a zone's channel choice list: the given first choice, then the 1-based number of each
 * slot where findRecord finds a record.
 */
#include "views/settings/number_choices.h"

#include "model/channels.h"
#include "model/radio_data.h"

namespace dlu {

ChoiceList zoneChannelChoices(const CRadioData& data, int zone, Choice first) {
    ChoiceList list = {first};
    if (zone < 1 || zone > data.zoneCount()) return list;
    for (int slot = 0; slot < data.channelsPerZone(); ++slot)
        if (findRecord(data, zone - 1, slot) >= 0) list.push_back({slot + 1, numberText(slot + 1)});
    return list;
}

}  // namespace dlu
