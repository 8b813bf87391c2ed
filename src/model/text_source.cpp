#include "model/text_source.h"

namespace dlu {

namespace {
class IdEcho final : public TextSource {
public:
    std::string text(uint32_t id) const override { return "<" + std::to_string(id) + ">"; }
};
const IdEcho kEcho;
const TextSource* g_source = &kEcho;
}  // namespace

const TextSource& texts() { return *g_source; }
void setTextSource(const TextSource* source) { g_source = source ? source : &kEcho; }

}  // namespace dlu
