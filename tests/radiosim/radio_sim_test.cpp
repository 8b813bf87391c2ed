// The radio's side of the link, driven byte by byte as the program would.

#include "radiosim/radio_sim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "app/data_file.h"
#include "app/demo_image.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "radiosim/sim_options.h"

namespace dlu::sim {
namespace {

using Bytes = std::vector<uint8_t>;

// The string's bytes without a terminator, as they travel on the line.
Bytes text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// The program's end of the cable, written independently of the link code.
class Cable {
  public:
    // The simulated radio starts from the given configuration and memory; by default it gets the
    // memory built from default options.
    explicit Cable(RadioConfig config = {}, Memory memory = defaultMemory())
        : radio(config, memory) {}

    // A failure is reported through the test framework, and the zeroed memory is still returned.
    static Memory defaultMemory() {
        SimOptions o;
        Memory m{};
        std::string error;
        EXPECT_TRUE(buildMemory(o, m, error)) << error;
        return m;
    }

    // Sends payload bytes, masked with the mask the program believes in.
    void send(const Bytes& payload, int baud = 0) {
        // Each byte is XORed with the cable's mask; a baud of 0 means the current line speed.
        for (uint8_t b : payload)
            radio.receive(static_cast<uint8_t>(b ^ mask), baud ? baud : lineBaud);
    }
    // Everything the radio sent since the last call, unmasked.
    Bytes take() {
        // The raw chunks are kept so tests can check the speed of each chunk and the masked bytes
        // as they were on the line.
        Bytes all;
        chunks = radio.takeOutput();
        for (const Chunk& c : chunks)
            for (uint8_t b : c.bytes) all.push_back(static_cast<uint8_t>(b ^ mask));
        return all;
    }

    // Mode entry at `baud` and the identification with clock byte `clock`.
    // Returns the 40-byte answer, or fewer bytes when something failed.
    Bytes enterProgram(int baud = 9600, uint8_t clock = 0x3C) {
        // The mode name and identification travel unmasked, so a mask left from an earlier session
        // must be cleared first.
        mask = 0;
        lineBaud = baud;
        send(text("PROGRAM"));
        // Program mode answers the name with two bytes; any other count counts as a failed entry.
        if (take().size() != 2) return {};
        // Program mode sends its second answer byte at 19200, and everything after it runs at that
        // speed.
        lineBaud = 19200;
        // 0x02 asks for the 40-byte identification.
        send({0x02});
        Bytes answer = take();
        if (answer.size() != 40) return answer;
        // The clock byte and an ack complete the identification; the radio must answer with one
        // ack alone.
        send({clock, kAck});
        if (take() != Bytes{kAck}) return {};
        // The mask is the clock byte XOR the low byte of the sum of answer bytes 24..35; with the
        // default memory those add up to 965, low byte 0xC5, so the default clock 0x3C gives 0x3C
        // ^ 0xC5 = 0xF9.
        int sum = std::accumulate(answer.begin() + 24, answer.begin() + 36, 0);
        mask = static_cast<uint8_t>(clock ^ (sum & 0xFF));
        return answer;
    }

    // Flash or tuning mode entry and identification; false when it failed.
    bool enter(std::string_view name, size_t answerBytes, int modeBaud, uint8_t clock = 0x11) {
        mask = 0;
        lineBaud = 9600;
        send(text(name));
        if (take().size() != answerBytes) return false;
        lineBaud = modeBaud;
        send({0x02});
        Bytes answer = take();
        if (answer.size() != 40) return false;
        send({clock, kAck});
        if (take() != Bytes{kAck}) return false;
        // The int sum is cut to its low byte by the uint8_t cast, which matches the & 0xFF in
        // enterProgram.
        mask = static_cast<uint8_t>(clock ^
                                    std::accumulate(answer.begin() + 24, answer.begin() + 36, 0));
        return true;
    }

    // A read frame is 0x52, the address high byte then low byte, and a one-byte length; a length
    // of 256 or more would wrap.
    Bytes readBlock(int address, int length) {
        send({0x52, static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address),
              static_cast<uint8_t>(length)});
        return take();
    }
    // A write frame has a 0x57 header like the read reply, followed by the data; the radio answers
    // with a single ack or nak.
    Bytes writeBlock(int address, const Bytes& data) {
        Bytes frame{0x57, static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address),
                    static_cast<uint8_t>(data.size())};
        frame.insert(frame.end(), data.begin(), data.end());
        send(frame);
        return take();
    }
    // A lone ack ends the exchange after a read or information reply; the radio answers it with
    // its own ack.
    Bytes ackExchange() {
        send({kAck});
        return take();
    }

    // chunks holds only the output of the last take(), and mask is what the cable believes the
    // radio uses, which tests may set by hand.
    CRadioSim radio;
    std::vector<Chunk> chunks;
    uint8_t mask = 0;
    int lineBaud = 9600;
};

// Passwords travel as six bytes, padded with 0xFF; resize also cuts longer text to six.
Bytes password(std::string_view pw) {
    Bytes b = text(pw);
    b.resize(6, 0xFF);
    return b;
}

// The radio listens only at 4800 here, so a name sent at 9600 or 19200 gets no answer, and
// "TUNING" without its trailing space is not a mode name.
TEST(RadioSimModes, ModeNameIsAnsweredOnlyAtTheRadioSpeed) {
    struct Case {
        const char* name;
        int lineBaud;
        size_t answerBytes;
        LinkMode mode;
        int modeBaud;
    };
    const Case cases[] = {
        {"PROGRAM", 9600, 0, LinkMode::idle, 0},
        {"PROGRAM", 19200, 0, LinkMode::idle, 0},
        {"PROGRAM", 4800, 2, LinkMode::program, 19200},
        {"TUNING ", 4800, 1, LinkMode::tuning, 9600},
        {"FLASH  ", 4800, 2, LinkMode::flash, 38400},
        {"TUNING", 4800, 0, LinkMode::idle, 0},
    };
    for (const Case& c : cases) {
        RadioConfig config;
        config.idleBauds = {4800};
        Cable cable(config);
        cable.lineBaud = c.lineBaud;
        cable.send(text(c.name));
        Bytes answer = cable.take();
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.lineBaud));
        EXPECT_EQ(answer.size(), c.answerBytes);
        EXPECT_EQ(cable.radio.mode(), c.mode);
        if (c.mode != LinkMode::idle) {
            EXPECT_EQ(cable.radio.radioBaud(), c.modeBaud);
        }
    }
}

// The leading "xx" is ignored; the two acks come as two chunks, the first at the line speed and
// the second at 19200.
TEST(RadioSimModes, ProgramModeSendsItsSecondByteAt19200) {
    Cable cable;
    cable.send(text("xxPROGRAM"));
    Bytes answer = cable.take();
    ASSERT_EQ(cable.chunks.size(), 2u);
    EXPECT_EQ(cable.chunks[0].baud, 9600);
    EXPECT_EQ(cable.chunks[1].baud, 19200);
    EXPECT_EQ(answer, (Bytes{kAck, kAck}));
}

// The name's first ack goes out at 9600, but the radio cannot speak at 19200, so it never sends
// the second byte and stays idle.
TEST(RadioSimModes, SilentAt19200AnswersTheNameButNeverEntersProgramMode) {
    RadioConfig config;
    config.faults.silentBauds = {19200};
    Cable cable(config);
    cable.send(text("PROGRAM"));
    EXPECT_EQ(cable.take(), Bytes{kAck});
    EXPECT_EQ(cable.radio.mode(), LinkMode::idle);
}

// The first entry attempt is broken: one ack and no mode. A name at 19200, which is not a
// listening speed here, gets nothing, and the next try at 4800 works.
TEST(RadioSimModes, BrokenEntryLetsTheSearchGoOnToTheNextSpeed) {
    RadioConfig config;
    config.idleBauds = {9600, 4800};
    config.faults.brokenEntries = {1};
    Cable cable(config);
    cable.send(text("PROGRAM"));
    EXPECT_EQ(cable.take(), Bytes{kAck});
    EXPECT_EQ(cable.radio.mode(), LinkMode::idle);
    cable.lineBaud = 19200;
    cable.send(text("PROGRAM"));
    EXPECT_TRUE(cable.take().empty());
    cable.lineBaud = 4800;
    cable.send(text("PROGRAM"));
    EXPECT_EQ(cable.take().size(), 2u);
    EXPECT_EQ(cable.radio.mode(), LinkMode::program);
}

// The cable's mask is cleared by hand because the radio has already dropped its mask when the
// bytes arrive at another speed.
TEST(RadioSimModes, BytesAtAnotherSpeedDropTheRadioBackToListening) {
    Cable cable;
    ASSERT_EQ(cable.enterProgram().size(), 40u);
    cable.mask = 0;
    cable.lineBaud = 9600;
    cable.send(text("PROGRAM"));
    EXPECT_EQ(cable.take().size(), 2u);
    EXPECT_EQ(cable.radio.mode(), LinkMode::program);
    EXPECT_EQ(cable.radio.mask(), 0);
}

// Bytes 0..7 of the identification are memory 0x1F80..0x1F87.
TEST(RadioSimIdentification, AnswerLayoutAndMask) {
    Memory memory = Cable::defaultMemory();
    Cable cable({}, memory);
    Bytes answer = cable.enterProgram(9600, 0x00);
    ASSERT_EQ(answer.size(), 40u);
    EXPECT_TRUE(std::equal(answer.begin(), answer.begin() + 8, memory.begin() + 0x1F80));
    // The key "LM-RADIO-KE" 0xD3; its bytes add up to 965, low byte 0xC5,
    // which with clock byte 0 is the mask.
    EXPECT_EQ(Bytes(answer.begin() + 24, answer.begin() + 36),
              (Bytes{0x4C, 0x4D, 0x2D, 0x52, 0x41, 0x44, 0x49, 0x4F, 0x2D, 0x4B, 0x45, 0xD3}));
    // Clock byte 0 leaves the mask at the key's low byte, 0xC5.
    EXPECT_EQ(cable.radio.mask(), 0xC5);
    EXPECT_EQ(cable.mask, 0xC5);
    // From now on replies are masked on the line.
    cable.send({0x50});
    // 0x50 returns the firmware version in a 10-byte field; the raw chunk shows the bytes were
    // masked on the line.
    EXPECT_EQ(cable.take(), fixedText("V2.08.05", 10));
    EXPECT_NE(cable.chunks[0].bytes[0], 'V');
    EXPECT_EQ(cable.ackExchange(), Bytes{kAck});
}

// Clocks 0..118 are tried; with the default key's low byte 0xC5, only clock 0xC5 (197) would make
// the mask 0, and it is outside that range.
TEST(RadioSimIdentification, NoClockByteOfTheProgramCancelsTheMask) {
    for (int clock = 0; clock <= 59 + 59; ++clock) {
        Cable cable;
        ASSERT_EQ(cable.enterProgram(9600, static_cast<uint8_t>(clock)).size(), 40u);
        EXPECT_NE(cable.radio.mask(), 0) << clock;
    }
}

// Something other than the ack after the identification gets no reply and leaves the mask at 0.
TEST(RadioSimIdentification, UnacknowledgedIdentificationIsNotMasked) {
    Cable cable;
    cable.send(text("PROGRAM"));
    cable.take();
    cable.lineBaud = 19200;
    cable.send({0x02});
    ASSERT_EQ(cable.take().size(), 40u);
    cable.send({0x77, 0x15});
    EXPECT_TRUE(cable.take().empty());
    EXPECT_EQ(cable.radio.mask(), 0);
}

// 0xAB at 0x0100 must be the first data byte of the reply.
TEST(RadioSimMemory, ReadAndWriteFrames) {
    Memory memory = Cable::defaultMemory();
    memory[0x0100] = 0xAB;
    Cable cable({}, memory);
    ASSERT_EQ(cable.enterProgram().size(), 40u);

    Bytes reply = cable.readBlock(0x0100, 64);
    // The reply is 0x57, the two address bytes and the length, then 64 data bytes: 68 in all.
    ASSERT_EQ(reply.size(), 68u);
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 5), (Bytes{0x57, 0x01, 0x00, 64, 0xAB}));
    EXPECT_EQ(cable.ackExchange(), Bytes{kAck});

    // 0x1FF0 + 16 reaches exactly 0x2000, the end of the memory frames can reach.
    EXPECT_EQ(cable.writeBlock(0x1FF0, Bytes(16, 0x5A)), Bytes{kAck});
    EXPECT_EQ(cable.radio.memory()[0x1FFF], 0x5A);
    reply = cable.readBlock(0x1FF0, 16);
    EXPECT_EQ(Bytes(reply.begin() + 4, reply.end()), Bytes(16, 0x5A));
}

// Frames must lie inside 0x0000..0x1FFF and carry at least one byte.
TEST(RadioSimMemory, FramesOutsideTheMemoryAreRefused) {
    Cable cable;
    ASSERT_EQ(cable.enterProgram().size(), 40u);
    Bytes reply = cable.readBlock(0x1FF0, 32);
    // A refused read echoes the address and length, then a single 0xFF in place of the data.
    EXPECT_EQ(reply, (Bytes{kNak, 0x1F, 0xF0, 32, 0xFF}));
    cable.ackExchange();
    EXPECT_EQ(cable.readBlock(0x0000, 0).front(), kNak);
    cable.ackExchange();
    EXPECT_EQ(cable.writeBlock(0x1FF8, Bytes(16, 0)), Bytes{kNak});
    EXPECT_EQ(cable.writeBlock(0x0040, Bytes{}), Bytes{kNak});
}

// Fault counts cover only memory frames, reads and writes alike; ack exchanges are not counted.
TEST(RadioSimFaults, FrameFaultsCountMemoryFrames) {
    RadioConfig config;
    config.faults.badBlocks = {2};
    config.faults.dropFrames = {4};
    config.faults.closeAfter = 6;
    Cable cable(config);
    ASSERT_EQ(cable.enterProgram().size(), 40u);
    EXPECT_EQ(cable.readBlock(0, 64).front(), 0x57);  // frame 1
    cable.ackExchange();
    // The bad block reply is 5 bytes long instead of 68.
    EXPECT_EQ(cable.readBlock(64, 64).size(), 5u);  // frame 2: bad block
    cable.ackExchange();
    EXPECT_EQ(cable.writeBlock(0x30, Bytes(16, 1)), Bytes{kAck});  // frame 3
    const uint8_t before = cable.radio.memory()[0x40];
    // Writing the complement of the current byte means a write that got through would change it.
    EXPECT_TRUE(cable.writeBlock(0x40, Bytes(16, static_cast<uint8_t>(~before)))
                    .empty());  // frame 4 dropped
    EXPECT_EQ(cable.radio.memory()[0x40], before);
    EXPECT_EQ(cable.readBlock(128, 64).front(), 0x57);  // frame 5
    cable.ackExchange();
    EXPECT_FALSE(cable.radio.hungUp());
    // closeAfter 6 makes the sixth frame hang up without a reply.
    EXPECT_TRUE(cable.readBlock(192, 64).empty());  // frame 6 hangs up
    EXPECT_TRUE(cable.radio.hungUp());
}

// A region the radio will not reveal: every read that covers the address
// gets the reply without data, the reads around it do not.
TEST(RadioSimFaults, EmptyBlockHidesItsAddressFromEveryRead) {
    // 0x0410 is inside 0x0400..0x043F, so that read is refused each time; 0x03C0..0x03FF ends
    // before it and 0x0411 starts after it.
    RadioConfig config;
    config.faults.emptyAddresses = {0x0410};
    Cable cable(config);
    ASSERT_EQ(cable.enterProgram().size(), 40u);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(cable.readBlock(0x0400, 64), (Bytes{kNak, 0x04, 0x00, 64, 0xFF}));
        cable.ackExchange();
    }
    EXPECT_EQ(cable.readBlock(0x0410, 1).front(), kNak);
    cable.ackExchange();
    EXPECT_EQ(cable.readBlock(0x03C0, 64).front(), 0x57);
    cable.ackExchange();
    EXPECT_EQ(cable.readBlock(0x0411, 64).front(), 0x57);
    cable.ackExchange();
}

// The block is 'U', 12 name bytes, 4 suffix bytes, 16 serial bytes and one checksum byte: 34.
TEST(RadioSimInformation, SerialBlockChecksumVersionAndValue) {
    RadioConfig config;
    config.serial = "12345678";
    config.modelName = "LM-5502";
    config.nameSuffix = "U";
    config.checksum = 0xBEEF;
    config.voltage = 0x01020304;
    Cable cable(config);
    ASSERT_EQ(cable.enterProgram().size(), 40u);

    cable.send(text("URK"));
    Bytes block = cable.take();
    ASSERT_EQ(block.size(), 34u);
    // 'U', name in 12, suffix in 4 and serial in 16 bytes, 0xFF-filled, and
    // the low byte of their sum: 402 + 5 x 255 + 85 + 3 x 255 + 420 + 8 x 255
    // = 4987 = 0x137B.
    Bytes expected{0x55};
    for (const Bytes& part : {text("LM-5502"), Bytes(5, 0xFF), text("U"), Bytes(3, 0xFF),
                              text("12345678"), Bytes(8, 0xFF), Bytes{0x7B}})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(block, expected);
    cable.ackExchange();

    // 0x8C gives the checksum high byte first, then an ack.
    cable.send({0x8C});
    EXPECT_EQ(cable.take(), (Bytes{0xBE, 0xEF, kAck}));
    // 0x7D gives the voltage value low byte first, with no ack until the cable sends one.
    cable.send({0x7D});
    EXPECT_EQ(cable.take(), (Bytes{4, 3, 2, 1}));
    EXPECT_EQ(cable.ackExchange(), Bytes{kAck});
}

// The checksum command is answered only above V1.05.00; V1.05.01 already answers with its three
// bytes.
TEST(RadioSimInformation, OldFirmwareHasNoChecksumCommand) {
    const std::pair<const char*, bool> cases[] = {
        {"V1.05.00", false}, {"V1.04.00", false}, {"V1.05.01", true},
        {"V1.06.00", true},  {"V2.08.05", true},
    };
    for (const auto& [version, answers] : cases) {
        RadioConfig config;
        config.version = version;
        Cable cable(config);
        ASSERT_EQ(cable.enterProgram().size(), 40u);
        cable.send({0x8C});
        EXPECT_EQ(cable.take().size(), answers ? 3u : 0u) << version;
    }
}

struct PasswordCase {
    // A null entry leaves the option unset, so memory holds no password for that command.
    const char* stored;  // nullptr: the flag says none
    const char* sent;
    bool accepted;
};

// 0x04 is checked against the read password and 0x03 against the overwrite password: only an exact
// match passes, a prefix or a longer text fails, and with nothing stored any text passes.
TEST(RadioSimPasswords, ChecksAgainstTheStoredPassword) {
    const PasswordCase cases[] = {
        {"1234", "1234", true},     {"1234", "123", false}, {"1234", "12345", false},
        {"123456", "123456", true}, {nullptr, "999", true}, {"AB", "", false},
    };
    for (int command : {0x04, 0x03}) {
        for (const PasswordCase& c : cases) {
            SimOptions o;
            if (c.stored) (command == 0x04 ? o.readPassword : o.overwritePassword) = c.stored;
            Memory m{};
            std::string error;
            ASSERT_TRUE(buildMemory(o, m, error));
            Cable cable({}, m);
            ASSERT_EQ(cable.enterProgram().size(), 40u);
            Bytes frame{static_cast<uint8_t>(command)};
            Bytes pw = password(c.sent);
            frame.insert(frame.end(), pw.begin(), pw.end());
            cable.send(frame);
            SCOPED_TRACE(std::to_string(command) + " " + (c.stored ? c.stored : "-") + " / " +
                         c.sent);
            EXPECT_EQ(cable.take(), Bytes{c.accepted ? kAck : kNak});
        }
    }
}

// Reads at 0x1D40 and 0x1FA0 stay open under the read password, while 0x0000 is refused until 0x04
// brings the right password.
TEST(RadioSimPasswords, ReadPasswordLocksTheImageButNotTheMessage) {
    SimOptions o;
    o.readPassword = "4711";
    Memory m{};
    std::string error;
    ASSERT_TRUE(buildMemory(o, m, error));
    Cable cable({}, m);
    ASSERT_EQ(cable.enterProgram().size(), 40u);
    EXPECT_EQ(cable.readBlock(0x1D40, 32).front(), 0x57);
    cable.ackExchange();
    EXPECT_EQ(cable.readBlock(0x1FA0, 8).front(), 0x57);
    cable.ackExchange();
    EXPECT_EQ(cable.readBlock(0x0000, 64).front(), kNak);
    cable.ackExchange();
    Bytes frame{0x04};
    Bytes pw = password("4711");
    frame.insert(frame.end(), pw.begin(), pw.end());
    cable.send(frame);
    ASSERT_EQ(cable.take(), Bytes{kAck});
    EXPECT_EQ(cable.readBlock(0x0000, 64).front(), 0x57);
}

// Both passwords are set, so the first write is refused.
TEST(RadioSimPasswords, OverwritePasswordLocksWritesExceptTheRecoveryReset) {
    SimOptions o;
    o.overwritePassword = "OW";
    o.readPassword = "RD";
    Memory m{};
    std::string error;
    ASSERT_TRUE(buildMemory(o, m, error));
    Cable cable({}, m);
    ASSERT_EQ(cable.enterProgram().size(), 40u);
    EXPECT_EQ(cable.writeBlock(0x0030, Bytes(16, 0)), Bytes{kNak});
    // The recovery reset: three 0xFF at each password, both flags set.
    EXPECT_EQ(cable.writeBlock(0x1320, Bytes(3, 0xFF)), Bytes{kAck});
    EXPECT_EQ(cable.writeBlock(0x1338, Bytes(3, 0xFF)), Bytes{kAck});
    // The flags byte is read from the radio's memory so that bits other than 0x30 are kept.
    const uint8_t flags = cable.radio.memory()[0x1F86];
    EXPECT_EQ(cable.writeBlock(0x1F86, Bytes{static_cast<uint8_t>(flags | 0x30)}), Bytes{kAck});
    // The radio now has no passwords at all.
    EXPECT_EQ(cable.writeBlock(0x0030, Bytes(16, 0)), Bytes{kAck});
    // The read succeeds without sending "RD", so the reset removed the read password too.
    EXPECT_EQ(cable.readBlock(0x0000, 64).front(), 0x57);
}

// 0x2D carries two six-byte passwords; two empty ones are refused, and "CODE" twice unlocks writes
// at 0x1D80.
TEST(RadioSimPasswords, MessageCodeGuardsTheMessageLines) {
    SimOptions o;
    o.messageCode = "CODE";
    Memory m{};
    std::string error;
    ASSERT_TRUE(buildMemory(o, m, error));
    Cable cable({}, m);
    ASSERT_EQ(cable.enterProgram().size(), 40u);
    EXPECT_EQ(cable.writeBlock(0x1D80, Bytes(32, 'x')), Bytes{kNak});
    Bytes wrong{0x2D};
    for (auto pw : {password(""), password("")}) wrong.insert(wrong.end(), pw.begin(), pw.end());
    cable.send(wrong);
    EXPECT_EQ(cable.take(), Bytes{kNak});
    Bytes prove{0x2D};
    for (auto pw : {password("CODE"), password("CODE")})
        prove.insert(prove.end(), pw.begin(), pw.end());
    cable.send(prove);
    EXPECT_EQ(cable.take(), Bytes{kAck});
    EXPECT_EQ(cable.writeBlock(0x1D80, Bytes(32, 'x')), Bytes{kAck});
}

// No overwrite password is stored, so without the fault this empty password would be accepted.
TEST(RadioSimPasswords, RefusePasswordFaultRefusesEvenTheRightOne) {
    RadioConfig config;
    config.faults.refusePasswords = true;
    Cable cable(config);
    ASSERT_EQ(cable.enterProgram().size(), 40u);
    Bytes frame{0x03};
    Bytes pw = password("");
    frame.insert(frame.end(), pw.begin(), pw.end());
    cable.send(frame);
    EXPECT_EQ(cable.take(), Bytes{kNak});
}

// The table comes in three parts: 110 bytes, then an ack and 120 bytes, then an ack and 121 bytes,
// 351 in all; the last ack only gets an ack back.
TEST(RadioSimTuning, AdjustmentTableAndPoints) {
    Cable cable;
    ASSERT_TRUE(cable.enter("TUNING ", 1, 9600));

    cable.send({0x05});
    Bytes table = cable.take();
    ASSERT_EQ(table.size(), 110u);
    for (size_t part : {120u, 121u}) {
        Bytes next = cable.ackExchange();
        ASSERT_EQ(next.size(), 1 + part);
        EXPECT_EQ(next[0], kAck);
        table.insert(table.end(), next.begin() + 1, next.end());
    }
    EXPECT_EQ(cable.ackExchange(), Bytes{kAck});
    EXPECT_EQ(table.size(), 351u);

    // Select a point of a six-point item, set it, read the item's values.
    cable.send({0x47, 0x33, 0x0D});
    EXPECT_EQ(cable.take(), (Bytes{kAck, kAck}));
    // The bytes after 0x33 0x20 come back as the third of the item's six two-byte values, at
    // positions 4 and 5.
    cable.send({0x33, 0x20, 0x34, 0x02});
    EXPECT_EQ(cable.take(), Bytes{kAck});
    cable.send({0x07});
    Bytes values = cable.take();
    ASSERT_EQ(values.size(), 12u);
    EXPECT_EQ(values[4], 0x34);  // 0x33 is the item's third point
    EXPECT_EQ(values[5], 0x02);
    EXPECT_EQ(cable.ackExchange(), Bytes{kAck});

    // The 0x1F reply is 3 bytes and the 0xD8 reply is 21 bytes, each ending with an ack.
    cable.send({0x1F, 0x54, 0x0D});
    Bytes adjusted = cable.take();
    ASSERT_EQ(adjusted.size(), 3u);
    EXPECT_EQ(adjusted[2], kAck);
    cable.send({0xD8, 0x54, 0x0D});
    Bytes measured = cable.take();
    ASSERT_EQ(measured.size(), 21u);
    EXPECT_EQ(measured[20], kAck);

    // 0x08 starts transmitting, and 0x45 leaves tuning mode back to idle.
    cable.send({0x08, 0x0D});
    EXPECT_EQ(cable.take(), Bytes{kAck});
    EXPECT_TRUE(cable.radio.transmitting());
    cable.send({0x45});
    EXPECT_EQ(cable.take(), Bytes{kAck});
    EXPECT_EQ(cable.radio.mode(), LinkMode::idle);
}

// Loader order: version text, 0x15 to begin writing, 0x01, a record with type 0x10, three address
// bytes, a count and the data, then 0x07; 0x93 gets no reply and restarts the radio.
TEST(RadioSimFlash, LoaderSequenceAndRestart) {
    Cable cable;
    ASSERT_TRUE(cable.enter("FLASH  ", 2, 38400));
    cable.send({0x90});
    EXPECT_EQ(cable.take(), fixedText("V1.05.00", 10));
    EXPECT_EQ(cable.ackExchange(), Bytes{kAck});
    cable.send({0x15});
    EXPECT_EQ(cable.take(), Bytes{kAck});
    cable.send({0x01});
    EXPECT_EQ(cable.take(), (Bytes{kAck, kAck}));
    // Address 0x0B 0xC0 0x00 is flash offset 0xBC000.
    Bytes record{0x10, 0x0B, 0xC0, 0x00, 8, 1, 2, 3, 4, 5, 6, 7, 8};
    cable.send(record);
    EXPECT_EQ(cable.take(), (Bytes{kAck, kAck}));
    cable.send({0x07, 0x0C, 0x00, 0x00, 0x0E, 0xFF, 0xFF});
    EXPECT_EQ(cable.take().size(), 2u);
    cable.send({0x93});
    EXPECT_TRUE(cable.take().empty());
    EXPECT_EQ(cable.radio.mode(), LinkMode::idle);
}

// Flash records land in the erased flash memory only between begin writing
// and finish, and only inside it; the record faults count record frames.
TEST(RadioSimFlash, RecordsAreStoredOrRefused) {
    // Record faults count every record frame, the refused first one included, so record 3 is the
    // first record listed in cases.
    RadioConfig config;
    config.faults.refusedRecords = {3};
    config.faults.droppedRecords = {4};
    config.faults.resetRecords = {6};
    Cable cable(config);
    ASSERT_TRUE(cable.enter("FLASH  ", 2, 38400));
    const Bytes nak{kNak, kNak}, ack{kAck, kAck};
    // Record 1: before begin writing.
    cable.send({0x10, 0x0B, 0xC0, 0x00, 4, 0xDE, 0xAD, 0xBE, 0xEF});
    EXPECT_EQ(cable.take(), nak);
    cable.send({0x15});
    EXPECT_EQ(cable.take(), Bytes{kAck});
    struct Case {
        Bytes frame;
        Bytes reply;
    };
    const Case cases[] = {
        {{0x10, 0x0B, 0xC0, 0x00, 4, 1, 2, 3, 4}, ack},              // 2: stored
        {{0x10, 0x00, 0x00, 0x10, 4, 9, 9, 9, 9}, nak},              // 3: refuse-record
        {{0x03, 0x01, 0x00, 0x00, 4, 0xA1, 0xA2, 0xA3, 0xFF}, {}},   // 4: drop-record
        {{0x10, 0x0F, 0xFF, 0xFC, 8, 1, 2, 3, 4, 5, 6, 7, 8}, nak},  // 5: past the end
        {{0x10, 0x00, 0x00, 0x20, 4, 7, 7, 7, 7}, {}},               // 6: reset-at-record
    };
    for (const Case& c : cases) {
        cable.send(c.frame);
        EXPECT_EQ(cable.take(), c.reply);
    }
    // The reset at record 6 left the loader without a reply.
    EXPECT_EQ(cable.radio.mode(), LinkMode::idle);
    const std::vector<uint8_t>& flash = cable.radio.flash();
    ASSERT_EQ(flash.size(), 0x100000u);
    EXPECT_EQ(Bytes(flash.begin() + 0xBC000, flash.begin() + 0xBC004), (Bytes{1, 2, 3, 4}));
    // Only the four bytes of record 2 were stored; every other byte keeps its erased value 0xFF.
    EXPECT_EQ(std::count(flash.begin(), flash.end(), 0xFF), 0x100000 - 4);
}

TEST(RadioSimFlash, NewRadiosRestartAfterRomPreparation) {
    // V1.08.99 answers 0x09 with two bytes and stays in the loader; V1.09.00 and "v1.10" restart
    // without a reply.
    for (const char* version : {"V1.08.99", "V1.09.00", "v1.10"}) {
        RadioConfig config;
        config.flashVersion = version;
        Cable cable(config);
        ASSERT_TRUE(cable.enter("FLASH  ", 2, 38400));
        cable.send({0x09});
        const bool restarts = std::string(version) != "V1.08.99";
        EXPECT_EQ(cable.take().size(), restarts ? 0u : 2u) << version;
        EXPECT_EQ(cable.radio.mode() == LinkMode::idle, restarts) << version;
    }
}

// Options may be given as "--fault x" or "--fault=x"; no-answer-at fills silentBauds and
// drop-reply fills dropFrames.
TEST(RadioSimOptions, CommandLine) {
    const char* argv[] = {"sim",
                          "--baud",
                          "4800,9600",
                          "--fault",
                          "no-answer-at=19200",
                          "--fault=drop-reply=3",
                          "--fault",
                          "refuse-password",
                          "--fault",
                          "broken-entry=2",
                          "--fault",
                          "slow=250",
                          "--fault",
                          "empty-block=0x1E00",
                          "--checksum",
                          "0x1234",
                          "--voice-language",
                          "3",
                          "--fast"};
    SimOptions o;
    std::string error;
    ASSERT_TRUE(parseOptions(std::size(argv), argv, o, error)) << error;
    EXPECT_EQ(o.radio.idleBauds, (std::vector<int>{4800, 9600}));
    EXPECT_TRUE(o.radio.faults.silentBauds.count(19200));
    EXPECT_TRUE(o.radio.faults.dropFrames.count(3));
    EXPECT_TRUE(o.radio.faults.refusePasswords);
    EXPECT_TRUE(o.radio.faults.brokenEntries.count(2));
    EXPECT_EQ(o.radio.faults.slowMs, 250);
    EXPECT_EQ(o.radio.faults.emptyAddresses, (std::set<int>{0x1E00}));
    EXPECT_EQ(o.radio.checksum, 0x1234);
    EXPECT_EQ(o.radio.voiceLanguage, 3);
    EXPECT_TRUE(o.fast);

    // Each bad command line must fail with a message: a speed that is not accepted, a frame count
    // of 0, an address at or past 0x2000, an empty value, an unknown fault, an out-of-range model
    // or voice language, a seven-character number or password, a missing value and a stray word.
    const std::vector<std::vector<const char*>> bad = {
        {"sim", "--baud", "9601"},
        {"sim", "--fault", "bad-block=0"},
        {"sim", "--fault", "empty-block=0x2000"},
        {"sim", "--fault", "empty-block="},
        {"sim", "--fault", "whatever"},
        {"sim", "--model", "16"},
        {"sim", "--voice-language", "9"},
        {"sim", "--recovery", "1234567"},
        {"sim", "--read-password", "1234567"},
        {"sim", "--image"},
        {"sim", "stray"},
    };
    for (const auto& args : bad) {
        SimOptions x;
        std::string why;
        EXPECT_FALSE(parseOptions(static_cast<int>(args.size()), args.data(), x, why)) << args[1];
        EXPECT_FALSE(why.empty());
    }
}

// --version is the program's own; the radio's version text has its own name.
TEST(RadioSimOptions, VersionAndFirmwareVersionDoNotClash) {
    const char* argv[] = {"sim", "--firmware-version", "V2.07.99", "--version"};
    SimOptions o;
    std::string error;
    ASSERT_TRUE(parseOptions(std::size(argv), argv, o, error)) << error;
    EXPECT_TRUE(o.version);
    EXPECT_EQ(o.radio.version, "V2.07.99");

    const char* alone[] = {"sim", "--version"};
    SimOptions v;
    ASSERT_TRUE(parseOptions(std::size(alone), alone, v, error)) << error;
    EXPECT_TRUE(v.version);
    EXPECT_EQ(v.radio.version, SimOptions{}.radio.version);
}

// --demo: the memory is the demonstration codeplug the application makes;
// it has no file or model row to go with it.
TEST(RadioSimOptions, DemoMemoryIsTheDemonstrationCodeplug) {
    const char* argv[] = {"sim", "--demo", "--fast"};
    SimOptions o;
    std::string error;
    ASSERT_TRUE(parseOptions(std::size(argv), argv, o, error)) << error;
    Memory m{};
    ASSERT_TRUE(buildMemory(o, m, error)) << error;
    CRadioData demo;
    ASSERT_TRUE(buildDemoImage(demo, error)) << error;
    EXPECT_TRUE(std::equal(m.begin(), m.end(), demo.image().begin()));
    EXPECT_EQ(std::string(m.begin() + 0x1D40, m.begin() + 0x1D4B), "DEPOT FLEET");

    for (const std::vector<const char*>& args :
         {std::vector<const char*>{"sim", "--demo", "--image", "x.dat"},
          std::vector<const char*>{"sim", "--demo", "--model", "2"}}) {
        SimOptions x;
        std::string why;
        EXPECT_FALSE(parseOptions(static_cast<int>(args.size()), args.data(), x, why)) << args[2];
        EXPECT_NE(why.find("--demo"), std::string::npos) << why;
    }
}

// Row 7 with a five-character identity: those characters go at 0x1F80, byte 0x1F85 comes from the
// row's own identity, and the recovery number fills 0x1FA0..0x1FA7.
TEST(RadioSimOptions, MemoryFromOptions) {
    SimOptions o;
    o.modelRow = 7;
    o.identity = "E4076";
    o.recoveryNumber = "87654321";
    Memory m{};
    std::string error;
    ASSERT_TRUE(buildMemory(o, m, error)) << error;
    EXPECT_EQ(std::string(m.begin() + 0x1F80, m.begin() + 0x1F85), "E4076");
    EXPECT_EQ(m[0x1F85], modelEntry(7).identity()[5]);
    EXPECT_EQ(std::string(m.begin() + 0x1FA0, m.begin() + 0x1FA8), "87654321");
    EXPECT_EQ(m[0x0050], 0);

    o = SimOptions{};
    // 14 characters are too long for the identity field, and a missing image file is also refused.
    o.identity = "4D343430320130";  // 14 digits
    EXPECT_FALSE(buildMemory(o, m, error));
    o.identity = "";
    o.imagePath = "/nonexistent/radio.img";
    EXPECT_FALSE(buildMemory(o, m, error));
}

// A raw image must have exactly the image's size, and a data file must start with its header; each
// case is written to the temporary directory, loaded, and then deleted.
TEST(RadioSimOptions, ImageFromRawAndDataFiles) {
    CRadioData data;
    ASSERT_TRUE(data.newImage(modelEntry(3).identity(), 1, false));
    data.writeByte(0x0123, 0x5C);
    const std::vector<uint8_t> raw(data.bytes().begin(), data.bytes().end());
    const std::vector<uint8_t> dat =
        packFile(makeFileHeader(kDataFileId, data), data.bytes(), 0x2A);
    const std::string dir = ::testing::TempDir();
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        bool loads;
    };
    const Case cases[] = {
        {"radio.img", raw, true},
        {"radio.dat", dat, true},
        {"short.img", std::vector<uint8_t>(raw.begin(), raw.end() - 1), false},
        {"foreign.dat",
         [&] {
             // Changing only the first byte spoils the file's header.
             auto d = dat;
             d[0] = 'X';
             return d;
         }(),
         false},
    };
    for (const Case& c : cases) {
        const std::string path = dir + "/radiosim_" + c.name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        SimOptions o;
        o.imagePath = path;
        Memory m{};
        std::string error;
        EXPECT_EQ(buildMemory(o, m, error), c.loads) << c.name;
        if (c.loads) {
            EXPECT_TRUE(std::equal(m.begin(), m.end(), raw.begin())) << c.name;
        } else {
            EXPECT_FALSE(error.empty());
        }
        std::remove(path.c_str());
    }
}

}  // namespace
}  // namespace dlu::sim
