/*
 * Holds the program-wide text source as a pointer that falls back to IdEcho, which gives the
 * program's own text or the ID in angle brackets.
 */
#include "model/text_source.h"

#include "model/own_texts.h"

namespace dlu {

namespace {
class IdEcho final : public TextSource {
public:
    std::string text(uint32_t id) const override {
        if (const std::string_view own = ownText(id); !own.empty()) return std::string(own);
        return "<" + std::to_string(id) + ">";
    }
};
const IdEcho kEcho;
const TextSource* g_source = &kEcho;
}  // namespace

const TextSource& texts() { return *g_source; }
void setTextSource(const TextSource* source) { g_source = source ? source : &kEcho; }

}  // namespace dlu
