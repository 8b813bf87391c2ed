/*
 * Gathers the Transceiver Information texts with run, a resumable state machine. State 0 opens the
 * port, 1 enters program mode, 2 checks the identity, 3 reads the serial block, 4 the version and
 * 5 the checksum, each filling part of info_. A failing state composes its message through fail
 * and leaves `state` where a retry resumes. versionHasChecksum decides after state 4 whether state
 * 5 runs, and every exit ends the link.
 */
#include "link/transceiver_info.h"

#include <cstdio>

#include "link/radio_text.h"

namespace dlu {

// The digits at indices 1 to 4, minus a '.' or ',' at index 2, form the number. "1.05" gives 105,
// so with '0' at indices 6 and 7 there is no checksum, while "2.08" gives 208 and has one. A short
// or non-numeric text counts as having a checksum.
bool versionHasChecksum(std::span<const uint8_t> version) {
    if (version.size() < 8) return true;
    std::string digits;
    for (size_t i = 1; i <= 4; ++i) {
        const char c = static_cast<char>(version[i]);
        if (i == 2 && (c == '.' || c == ',')) continue;
        digits += c;
    }
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return true;
        n = n * 10 + (c - '0');
    }
    return !(n <= 105 && version[6] == '0' && version[7] == '0');
}

int CTransceiverInfo::fail(int code, int& state, int backTo) {
    composeLinkMessage(code, message, link_);
    state = backTo;
    // The radio stays in program mode until it hears the end command, so
    // every failure ends the link, not only the identity check's.
    LinkSession(link_).finish();
    return -1;
}

int CTransceiverInfo::run(int& state) {
    info_ = {};
    message.clear();
    int code = 0;
    std::array<uint8_t, 32> serial{};
    while (true) {
        switch (state) {
            case 0:
                if (!link_.openPort(&code)) return fail(code, state, 0);
                state = 1;
                break;
            case 1:
                if (!link_.enterProgramMode(&code)) return fail(code, state, 1);
                state = 2;
                break;
            case 2: {
                IdentAnswer answer{};
                Identity id{};
                int idCode = 0;
                bool ok = link_.identify(answer, &code);
                if (ok) {
                    std::copy_n(answer.begin(), id.size(), id.begin());
                    // Identity check in mode 3 plus a serial block read; any failure here reports
                    // kErrIdentity and resumes at program mode.
                    ok = data_.acceptRadioIdentity(id, 3, idCode) && link_.readSerialBlock(serial);
                }
                if (!ok) return fail(kErrIdentity, state, 1);
                info_.frequency = " " + std::string(bandInfo(idBandCode(id)).name);
                state = 3;
                break;
            }
            case 3: {
                if (!link_.readSerialBlock(serial, &code)) return fail(code, state, 3);
                const SerialBlock block = splitSerialBlock(serial);
                info_.modelName = block.suffix.empty()
                                      ? block.modelName
                                      : " " + block.modelName + " (" + block.suffix + ")";
                info_.serialNumber = " " + block.serial;
                state = 4;
                break;
            }
            case 4: {
                VersionText version{};
                if (!link_.readVersion(version, &code)) return fail(code, state, 4);
                info_.version = " " + radioText(version);
                // Without the checksum command this ends as success, with hasChecksum left false.
                if (!versionHasChecksum(version)) {
                    LinkSession(link_).finish();
                    return 1;
                }
                state = 5;
                break;
            }
            case 5: {
                std::array<uint8_t, 2> sum{};
                if (!link_.readChecksum(sum, &code)) return fail(code, state, 5);
                char text[8];
                // The two bytes become four upper-case hex digits, so 0x1A and 0x2B give " 1A2B".
                std::snprintf(text, sizeof text, " %02X%02X", sum[0], sum[1]);
                info_.checksum = text;
                info_.hasChecksum = true;
                LinkSession(link_).finish();
                return 1;
            }
            // An unknown state reports kErrInformation and restarts at opening the port.
            default:
                return fail(kErrInformation, state, 0);
        }
    }
}

}  // namespace dlu
