#pragma once
// How the form window lays a descriptor table out, as data: widths, rows
// shared by several controls, the shared drop-down a display field opens,
// and the constants of spin buttons. A control without a hint gets the
// natural size of its kind, one table row per line.

#include <span>

namespace dlu {

struct ControlHint {
    int control = 0;
    int width = 0;          // pixels; 0 = natural
    int height = 0;         // pixels; 0 = natural
    bool sameRow = false;   // stays on the line of the control before it
    int dropDown = 0;       // a display field: focusing it opens this shared list
    bool toneList = false;  // a drop-down list filled with "Off" and the tones
    // A spin button's step and range in the item's value units; all 0: step 1
    // over the range of the item's table row.
    int step = 0, minimum = 0, maximum = 0;
    bool endsGroup = false;  // the last control inside the group box above it
};

inline const ControlHint* findHint(std::span<const ControlHint> hints, int control) {
    for (const ControlHint& h : hints)
        if (h.control == control) return &h;
    return nullptr;
}

}  // namespace dlu
