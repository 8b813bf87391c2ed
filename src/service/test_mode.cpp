/*
 * Drives the radio's test mode. The test channel helpers read 8-byte entries from the image's test
 * channel table. enterTestMode opens the port, enters tuning mode, checks the radio's identity and
 * compares its test channel block with the image; only on success does it leave the link open.
 * CTestModeSession then sends the settings. It tracks whether the transmitter is keyed, so that
 * each setting, each table read and close unkey it first, and any failed command closes the
 * session.
 */
#include "service/test_mode.h"

#include <algorithm>

#include "link/link_errors.h"
#include "model/own_texts.h"

namespace dlu {

bool testChannelDefined(std::span<const uint8_t> image, int channel) {
    if (channel < 1 || channel > kTestChannelCount) return false;
    // Channel 3's entry starts at offset + 16. A channel counts as defined when its entry lies
    // inside the image and neither byte 0 nor byte 4 of the entry is 0xFF.
    const size_t at = kTestChannelsOffset + 8 * static_cast<size_t>(channel - 1);
    return image.size() >= at + 8 && image[at] != 0xFF && image[at + 4] != 0xFF;
}

int firstTestChannel(std::span<const uint8_t> image) {
    for (int ch = 1; ch <= kTestChannelCount; ++ch)
        if (testChannelDefined(image, ch)) return ch;
    return 0;
}

int stepTestChannel(std::span<const uint8_t> image, int channel, int step) {
    // The channel is clamped into range first, and stepping wraps at both ends: stepping down from
    // 1 reaches kTestChannelCount. After a full lap with no defined channel, the unclamped
    // `channel` passed in is returned.
    int ch = std::clamp(channel, 1, kTestChannelCount);
    for (int n = 0; n < kTestChannelCount; ++n) {
        ch += step < 0 ? -1 : 1;
        if (ch > kTestChannelCount) ch = 1;
        if (ch < 1) ch = kTestChannelCount;
        if (testChannelDefined(image, ch)) return ch;
    }
    return channel;
}

int testSignallingMax(int typeCode) {
    // Type code 2 offers signalling numbers up to 18; every other type stops at 17.
    return typeCode == 2 ? 18 : 17;
}

std::array<uint32_t, 2> testSignallingTexts(int number, int typeCode, char decimal) {
    constexpr uint32_t kNone = 10001010;
    const bool point = decimal == '.';
    auto both = [](uint32_t id) { return std::array<uint32_t, 2>{id, id}; };
    // `local` picks its id by the decimal separator, with '.' selecting dotId; either way both
    // elements get the same id.
    auto local = [&](uint32_t dotId, uint32_t otherId) { return both(point ? dotId : otherId); };
    switch (number) {
        case 2: return {kNone, 10014099};
        case 3: return local(10014015, 10014019);
        case 4: return local(10014016, 10014020);
        case 5: return local(10014100, 10014101);
        case 6: return local(10014102, 10014103);
        case 7: return both(10014018);
        case 8: return both(10014038);
        case 9: return both(10014104);
        case 10: return {kNone, 10014105};
        case 11: return {kNone, 10014106};
        case 12: return both(10014107);
        case 13: return {kNone, 10014108};
        // For type code 2 the decimal separator plays no part here.
        case 14: return typeCode == 2 ? both(10014119) : local(10014109, 10014110);
        case 15: return {kNone, 10014116};
        case 16: return both(10014112);
        case 17: return {kNone, 10014115};
        case 18: return both(10014114);
        default: return both(kNone);
    }
}

uint8_t bandwidthCommand(int bandwidth) {
    // 2 selects type 2 and 1 selects wide; 0 and any other value select narrow.
    return bandwidth == 2 ? kBandwidthType2 : bandwidth == 1 ? kBandwidthWide : kBandwidthNarrow;
}

bool composeServiceMessage(int code, Message& holder, const CCommPort& port) {
    if (code == kErrNoTestChannel) {
        holder.set(kOwnNoTestChannel, kCaptionError, kMsgOk | kMsgIconStop);
        return true;
    }
    return composeLinkMessage(code, holder, port);
}

bool enterTestMode(CRadioLink& link, const CRadioData& image, int& code) {
    code = 0;
    // Checked before the port is opened, so an image without test channels causes no traffic on
    // the link.
    if (firstTestChannel(image.bytes()) == 0) {
        code = kErrNoTestChannel;
        return false;
    }
    // Every refusal ends the link and closes the port; success leaves the
    // radio in tuning mode for the session.
    auto refuse = [&](int c) {
        if (c) code = c;
        // A temporary LinkSession ends the link and closes the port.
        LinkSession(link).finish();
        return false;
    };
    IdentAnswer answer{};
    if (!link.openPort(&code) || !link.enterTuningMode(&code) || !link.identify(answer, &code))
        return refuse(0);
    Identity id;
    std::copy_n(answer.begin(), id.size(), id.begin());
    int result = 0;
    if (!image.acceptRadioIdentity(id, 2, result)) return refuse(kErrIdentity);
    const Identity own = image.identity();
    // Bytes 0–5 and byte 7 must match exactly; byte 6 is compared only in bit 0x40. 0x12 against
    // 0x13 passes, while 0x12 against 0x52 is a mismatch.
    const bool same = std::equal(id.begin(), id.begin() + 6, own.begin()) && id[7] == own[7] &&
                      ((id[6] ^ own[6]) & 0x40) == 0;
    if (!same) return refuse(kErrImageMismatch);
    std::array<uint8_t, kTestChannelsSize> radio{};
    if (!link.plainRead(kTestChannelsOffset, kTestChannelsSize, radio.data(), &code) ||
        !link.sendAckExpectAck(&code))
        return refuse(0);
    const auto block = image.bytes().subspan(kTestChannelsOffset, kTestChannelsSize);
    if (!std::equal(radio.begin(), radio.end(), block.begin())) {
        link.busyWait(1500);
        return refuse(kErrTestImage);
    }
    return true;
}

CTestModeSession::CTestModeSession(CRadioLink& link) : link_(link) {}

// Records the code and closes the session. Later calls then return false, because close clears
// open_.
bool CTestModeSession::fail(int c) {
    code = c;
    close();
    return false;
}

bool CTestModeSession::keyOff() {
    if (!keyed_) return true;
    // Counted as off whatever the answer: the radio is told once more at close.
    int c = 0;
    const bool ok = link_.transmit(false, &c);
    // keyed_ stays true only when the unkey command failed, so close sends it once more.
    keyed_ = !ok;
    if (!ok) code = c;
    return ok;
}

bool CTestModeSession::readTable() {
    if (!open_) return false;
    int c = 0;
    // When keyOff fails, `c` is still 0 and keyOff has already put its error in `code`.
    if (!keyOff() || !link_.readAdjustmentTable(table, &c)) return fail(c ? c : code);
    return true;
}

bool CTestModeSession::start() {
    if (!readTable()) return false;
    // The volume starts from the radio's own table value, capped at 31.
    settings.volume = std::min<int>(table[kVolumeTableOffset], 31);
    return sendAll();
}

bool CTestModeSession::sendAll() {
    // Sent in this fixed order, stopping at the first failure, which has already closed the
    // session.
    for (TestSetting s : {TestSetting::channel, TestSetting::signalling, TestSetting::power,
                          TestSetting::squelch, TestSetting::mskRate, TestSetting::bandwidth,
                          TestSetting::compander})
        if (!send(s)) return false;
    return true;
}

bool CTestModeSession::send(TestSetting which) {
    if (!open_) return false;
    // Every setting unkeys the transmitter first.
    if (!keyOff()) return fail(code);
    int c = 0;
    bool ok = false;
    const TestSettings& s = settings;
    switch (which) {
        case TestSetting::channel: {
            std::array<uint8_t, 8> reply{};
            ok = link_.testChannel(static_cast<uint8_t>(s.channel), reply, &c);
            break;
        }
        case TestSetting::signalling:
            ok = link_.testSignalling(static_cast<uint8_t>(s.signalling), &c);
            break;
        case TestSetting::bandwidth:
            ok = link_.bandwidth(bandwidthCommand(s.bandwidth), &c);
            break;
        case TestSetting::mskRate:
            ok = link_.mskBaudRate(s.mskRate, &c);
            break;
        case TestSetting::squelch:
            ok = link_.squelchLevel(static_cast<uint8_t>(s.squelch), &c);
            break;
        case TestSetting::power:
            ok = link_.transmitPower(s.power, &c);
            break;
        case TestSetting::compander:
            ok = link_.compander(s.compander, &c);
            break;
        case TestSetting::volume:
            // Clamped to the 0–31 range of the volume command.
            ok = link_.volumeLevel(static_cast<uint8_t>(std::clamp(s.volume, 0, 31)), &c);
            break;
        case TestSetting::volumeUp:
            ok = link_.volumeUp(&c);
            break;
        case TestSetting::volumeDown:
            ok = link_.volumeDown(&c);
            break;
    }
    return ok ? true : fail(c);
}

bool CTestModeSession::setTransmit(bool on) {
    if (!open_) return false;
    if (!on) return keyOff() ? true : fail(code);
    int c = 0;
    // Keyed from the moment it is asked: a lost answer may still have keyed it.
    keyed_ = true;
    if (!link_.transmit(true, &c)) return fail(c);
    return true;
}

void CTestModeSession::close() {
    if (!open_) return;
    open_ = false;
    // Unkeys only when the transmitter is keyed and the port is still open; the answer is ignored,
    // since the link is finished next.
    if (keyed_ && link_.isOpen()) {
        int c = 0;
        link_.transmit(false, &c);
        keyed_ = false;
    }
    LinkSession(link_).finish();
}

}  // namespace dlu
