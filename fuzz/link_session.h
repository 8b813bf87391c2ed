#pragma once
// One radio session driven through the link against a fake serial device:
// the fuzz target of the radio's side answers from the fuzzer's bytes, the
// seed maker from the simulated radio.
//
// Input of the fuzz target: a selector byte (the procedure, and the user's
// answers), then the radio's answers, one per write of the program, each a
// little-endian 16-bit length and that many bytes.

#include <cstdint>
#include <functional>
#include <vector>

namespace dlu::fuzz {

using Bytes = std::vector<uint8_t>;
// Gets every write and the line speed in force; returns what the radio answers.
using Responder = std::function<Bytes(const Bytes& written, uint32_t baud)>;

enum Procedure : uint8_t { kRunRead = 0, kRunWrite = 1, kRunInformation = 2, kRunIdentify = 3 };

// Selector bits: 0..1 the procedure, 2 the message boxes are answered
// Cancel, 3 the password prompts are cancelled, 4 the large model.
void runLinkSession(uint8_t selector, const Responder& radio);

}  // namespace dlu::fuzz
