/*
 * Keeps settings in memory as one map keyed by "section/name". Integers are stored as decimal
 * text, so text and integer reads share the same entries.
 */
#include "system/settings_store.h"

#include <charconv>

namespace dlu {

namespace {
std::string key(const std::string& section, const std::string& name) { return section + "/" + name; }
}  // namespace

std::optional<std::string> MemorySettings::text(const std::string& section, const std::string& name) const {
    auto it = values.find(key(section, name));
    if (it == values.end()) return std::nullopt;
    return it->second;
}

void MemorySettings::setText(const std::string& section, const std::string& name, const std::string& value) {
    values[key(section, name)] = value;
}

std::optional<int> MemorySettings::integer(const std::string& section, const std::string& name) const {
    auto t = text(section, name);
    if (!t) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(t->data(), t->data() + t->size(), v);
    // Text with trailing characters ("12a"), a leading space or a value beyond int's range reads
    // as no integer rather than as a partial number.
    if (ec != std::errc() || end != t->data() + t->size()) return std::nullopt;
    return v;
}

void MemorySettings::setInteger(const std::string& section, const std::string& name, int value) {
    values[key(section, name)] = std::to_string(value);
}

// Removing a value that was never set changes nothing.
void MemorySettings::remove(const std::string& section, const std::string& name) {
    values.erase(key(section, name));
}

}  // namespace dlu
