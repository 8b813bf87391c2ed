#pragma once
// Text IDs of the program's own for fleet writing on several cables; their
// texts are in own_texts.cpp with the rest.

#include <cstdint>

namespace dlu {

enum OwnFleetLaneText : uint32_t {
    kOwnFleetPartlyWritten = 19022001,
    kOwnFleetNoPlan = 19022002,
    kOwnFleetNoReport = 19022003,
    kOwnFleetPorts = 19022004,
    kOwnFleetAddPort = 19022005,
    kOwnFleetRemovePort = 19022006,
    kOwnFleetWritePorts = 19022007,
    kOwnFleetLanePort = 19022008,
    kOwnFleetLaneSerial = 19022009,
    kOwnFleetLaneRow = 19022010,
    kOwnFleetLanePhase = 19022011,
    kOwnFleetLaneProgress = 19022012,
    kOwnFleetLaneResult = 19022013,
    kOwnFleetLaneWaiting = 19022014,
    kOwnFleetNextOnPort = 19022015,
};

}  // namespace dlu
