// The extended function ports.
//
//   7174  0x1D00 + p   function code of port p (0..7); 255 is Off
//   7187  0x1D0A bit 2 status memory
#include "model/item_index.h"
#include "model/radio_data.h"

namespace dlu {

namespace {

constexpr int kPortCount = 8;

bool portOk(int port) {
    return port >= 0 && port < kPortCount;
}

ItemValue portGet(const ItemDef& def, const CRadioData& data, int port) {
    return portOk(port) ? plainGet(def, data, port) : ItemValue{};
}

bool portSet(const ItemDef& def, CRadioData& data, int port, int value) {
    return portOk(port) && plainSet(def, data, port, value);
}

int portCount(const CRadioData&) {
    return kPortCount;
}

constexpr ItemDef kRows[] = {
    {.code = 7174, .field = {0x1D00, Store::Byte}, .stride = 1, .get = portGet, .set = portSet,
     .name = "port-function", .window = ItemWindow::ExtendedFunction, .countFor = portCount},
    {.code = 7187, .field = {0x1D0A, Store::Bits, 2, 1}, .show = Show::OnOff, .name = "status-memory",
     .window = ItemWindow::ExtendedFunction},
};

}  // namespace

const std::span<const ItemDef> kExtendedFunctionItems = kRows;

}  // namespace dlu
