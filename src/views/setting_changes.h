#pragma once
// The question asked before the signaling option changes: which channel
// settings the new option does not have, channel by channel, and which other
// settings change or go with the old option.

#include <vector>

#include "model/message.h"
#include "model/signaling_change.h"

namespace dlu {

// OK/Cancel with Cancel as the default; `from` and `to` are signaling options.
Message signalingChangeQuestion(int from, int to, const std::vector<SettingChange>& changes);

}  // namespace dlu
