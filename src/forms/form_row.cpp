/*
 * Gives the named shown-when predicates and expands a window's FormRow table into flat descriptor,
 * hint and filter lists. expandRows keeps row order. Each row yields an optional label descriptor,
 * its control's descriptor and an optional spin descriptor. It also yields a hint for display
 * fields and tone lists, and a filter when an input kind is set.
 */
#include "forms/form_row.h"

#include "model/radio_data.h"
#include "model/signaling_option.h"

namespace dlu {

bool fiveTone(const CRadioData& d) {
    return d.signalingOption() == kSignalingFiveTone;
}
bool notFiveTone(const CRadioData& d) {
    return d.signalingOption() != kSignalingFiveTone;
}
bool sendral(const CRadioData& d) {
    return d.signalingOption() == kSignalingSendral;
}
bool hasZoneTypes(const CRadioData& d) {
    return d.capabilities().zoneTypes;
}
bool never(const CRadioData&) {
    return false;
}

bool stopsByDefault(int kind) {
    switch (kind) {
        case kEdit:
        case kComboBox:
        case kCustomText:
        case kRadio:
        case kCheckBox:
        case kListBox:
        case kSlider:
        case kGrid:
        case kPushButton:
            return true;
        default:
            return false;
    }
}

ExpandedForm expandRows(std::span<const FormRow> rows) {
    ExpandedForm out;
    for (const FormRow& r : rows) {
        // Every descriptor of a held-hidden row carries the flag, so its label and spin stay
        // hidden with it.
        const int held = (r.flags & kHeldHidden) ? 1 : 0;
        if (r.label.control != 0)
            out.descriptors.push_back(
                {kNoItem, r.label.control, kStatic, r.page, static_cast<int32_t>(r.label.text),
                 held, 0, kNoHelp});
        const bool display = r.spin < 0;
        const bool valueShown = r.control.kind == kStatic && r.item != kNoItem;
        // Example: an edit row stops at Tab, but not with kNoStop or when it is a static showing
        // an item's value; a group box never does.
        const int stop =
            (r.flags & kNoStop) || valueShown ? 0 : (stopsByDefault(r.control.kind) ? 1 : 0);
        out.descriptors.push_back({r.item, r.control.id, r.control.kind, r.page,
                                   static_cast<int32_t>(r.control.text), held, stop, r.help});
        if (r.spin > 0)
            out.descriptors.push_back({kNoItem, r.spin, kSpin, r.page, 0, held, 0, kNoHelp});
        // kList gives the shared drop-down; listAt(7), stored as -7, gives 7.
        if (display || r.control.toneList)
            out.hints.push_back({.control = r.control.id,
                                 .dropDown = display ? dropDownOf(r.spin) : 0,
                                 .toneList = r.control.toneList});
        if (r.input.kind != 0) out.filters.push_back({r.control.id, r.input});
    }
    return out;
}

}  // namespace dlu
