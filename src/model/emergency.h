#pragma once
// Rules of the emergency information that more than its item rows use.

namespace dlu {

class CRadioData;

// The fleet and ID as shown (fleet 100..349, ID 1000..4999, 0 for "All") to
// their stored values: a number below the range stores its first value, one
// above it its last.
int storedFleet(int shown);
int storedCallId(int shown);
// A channel the emergency zone does not hold (or any channel while the zone
// is Off) becomes 0.
void keepEmergencyChannel(CRadioData& data);

}  // namespace dlu
