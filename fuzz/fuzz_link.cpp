// The radio's side of the link: a fake serial device answers every write
// with the next answer of the fuzzer's bytes (see link_session.h), through
// identification, a full read, a write, Transceiver Information and the
// password steps.

#include <cstdint>

#include "link_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    size_t at = 1;
    dlu::fuzz::runLinkSession(bytes[0], [&](const dlu::fuzz::Bytes&, uint32_t) {
        dlu::fuzz::Bytes answer;
        if (size - at < 2) return answer;
        size_t n = bytes[at] | (bytes[at + 1] << 8);
        at += 2;
        n = std::min(n, size - at);
        answer.assign(bytes + at, bytes + at + n);
        at += n;
        return answer;
    });
    return 0;
}
