#pragma once
// What became of a typed frequency: the words for a text that is no
// frequency at all, and the note of a frequency stored otherwise than it was
// typed (moved to the band's edge, lowered to the channel step). Both land in
// the data model's holders: the refusal in `message`, the note in `notice`.

#include <cstdint>
#include <span>
#include <string>

#include "model/message.h"

namespace dlu {

class CRadioData;

// The band warnings of a receive and a transmit frequency, and their caption.
inline constexpr uint32_t kTextRxOutOfBand = 10008019;
inline constexpr uint32_t kTextTxOutOfBand = 10008020;
inline constexpr uint32_t kCaptionFrequency = 10001043;

// Refuses `typed` as no frequency; the message says what a frequency looks like.
void refuseNotAFrequency(CRadioData& data, const std::string& typed);

// Leaves the note when the frequency stored (`stored`, four BCD bytes) is
// not the one typed; nothing for an empty text or a frequency stored as typed.
void noteStoredFrequency(CRadioData& data, const std::string& typed,
                         std::span<const uint8_t, 4> stored);

// The band of the image's model as the notes name it ("136-174").
std::string bandEdgesText(const CRadioData& data);

// A refusal as a paste or an import reports it, where the row it came from
// is left out: the band warning (which says the frequency was adjusted, for
// a typed cell that stays) becomes "<typed> MHz is outside ...: refused".
// Other refusals come back as they are.
Message refusalOfLeftOutRow(const CRadioData& data, const Message& refusal,
                            const std::string& typed);

}  // namespace dlu
