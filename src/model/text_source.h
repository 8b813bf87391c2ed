#pragma once
// Where the model finds the words it shows: the language's text table, which
// sits in i18n/ and plugs in here, so display formatting stays in the model.

#include <cstdint>
#include <string>

namespace dlu {

// Text IDs of words every layer shows.
constexpr uint32_t kTextOk = 10001001;
constexpr uint32_t kTextCancel = 10001002;
constexpr uint32_t kTextOff = 10001010;  // "Off", also the text of no tone
constexpr uint32_t kTextClose = 10001011;
constexpr uint32_t kTextHelp = 10001012;
constexpr uint32_t kTextSwitchOn = 10001013;   // "On" of an on/off value
constexpr uint32_t kTextSwitchOff = 10001014;  // "Off" of an on/off value

class TextSource {
public:
    virtual ~TextSource() = default;
    virtual std::string text(uint32_t id) const = 0;
};

// The program-wide source. Until a language is loaded it answers with the
// text ID in angle brackets, so nothing is ever shown empty by accident (the
// program's own texts, model/own_texts.h, with their English wording).
const TextSource& texts();
void setTextSource(const TextSource* source);  // nullptr restores the stand-in
inline std::string tx(uint32_t id) { return texts().text(id); }

}  // namespace dlu
