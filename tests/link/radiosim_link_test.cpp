// The link over a real pseudo-terminal against the simulated radio, through
// the QSerialPort adapter the program uses.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "link/radio_link.h"
#include "link/radio_text.h"
#include "model/own_texts.h"
#include "model/text_source.h"
#include "platform/qt_serial_port.h"
#include "counting_clock.h"
#include "sim_process.h"

namespace dlu {
namespace {

using test::SimProcess;
using Bytes = std::vector<uint8_t>;

// Returns the caller's list with "--fast" appended; the vector is taken by value, so the caller's
// own list is left unchanged.
std::vector<std::string> withFast(std::vector<std::string> args) {
    args.push_back("--fast");
    return args;
}

std::string tempPath(const std::string& name) {
    // The process id in the name keeps test processes that share one temp directory from writing
    // the same trace or dump file; with pid 1234, "dump.bin" becomes TempDir() followed by
    // "/1234_dump.bin".
    return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, so
    // the size checks that follow fail instead of reading garbage.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The line settings the port applied, in order, as its trace records them.
std::vector<std::string> linesInTrace(const std::string& trace) {
    std::vector<std::string> lines;
    std::istringstream in(trace);
    std::string row;
    while (std::getline(in, row)) {
        auto at = row.find("# line ");
        if (at != std::string::npos)
            lines.push_back(row.substr(at + 7, row.find(',', at) - at - 7));
    }
    return lines;
}

// The members are built in the order declared: sim and its path exist before the constructor names
// the port, and link is built from device and clock, which are declared before it.
class SimLink {
  public:
    explicit SimLink(std::vector<std::string> args) : sim(withFast(std::move(args))) {
        link.setPortName(sim.path());
    }
    // The LinkSession is made and destroyed inside the destructor body, before any member is torn
    // down, so whatever it does with the link happens while the simulator process is still alive.
    ~SimLink() { LinkSession done(link); }

    // Opens, enters program mode and identifies, as every procedure begins.
    void start(int* code) {
        // ASSERT_ in a void helper returns only from start, not from the test, so a caller keeps
        // running after a failed start.
        ASSERT_TRUE(sim.running());
        ASSERT_TRUE(link.openPort(code));
        ASSERT_TRUE(link.enterProgramMode(code));
        // identify fills answer, which the tests later compare with the key bytes and with the
        // memory at 0x1F80.
        ASSERT_TRUE(link.identify(answer, code));
    }

    SimProcess sim;
    QtSerialPort device;
    test::CountingClock clock;
    CRadioLink link{device, clock};
    IdentAnswer answer{};
};

TEST(SimBaudSearch, RadioAt4800IsFoundOnTheThirdTryAndProgramModeRunsAt19200) {
    std::string trace = tempPath("trace4800.txt");
    SimLink s({"--baud", "4800"});
    ASSERT_TRUE(s.link.setTraceFile(trace));
    int code = 0;
    s.start(&code);
    EXPECT_EQ(s.link.lineSettings(), "19200,N,8,2");
    VersionText v{};
    EXPECT_TRUE(s.link.readVersion(v));  // masked traffic at 19200 works
    EXPECT_TRUE(s.link.end());
    s.link.setTraceFile({});
    // The expected trace is 9600 twice, then 19200, then 4800, where the radio is found, then
    // 19200 again for program mode.
    EXPECT_EQ(linesInTrace(fileText(trace)),
              (std::vector<std::string>{"9600", "9600", "19200", "4800", "19200"}));
    std::remove(trace.c_str());
}

TEST(SimIdentify, MaskIsTheClockByteXorTheAnswerSum) {
    SimLink s({});
    int code = 0;
    s.start(&code);
    // The simulated radio answers the key "LM-RADIO-KE" 0xD3 in bytes 24..35;
    // its bytes add up to 965, low byte 0xC5.
    const Bytes key = {0x4C, 0x4D, 0x2D, 0x52, 0x41, 0x44, 0x49, 0x4F, 0x2D, 0x4B, 0x45, 0xD3};
    EXPECT_EQ(Bytes(s.answer.begin() + 24, s.answer.begin() + 36), key);
    EXPECT_EQ(s.link.mask(), uint8_t(s.link.clockByte() ^ 0xC5));
    std::array<uint8_t, 32> block{};
    ASSERT_TRUE(s.link.readSerialBlock(block, &code));  // the radio agrees on the mask
    // With no --serial argument, the simulator is expected to report "SIM00000001".
    EXPECT_EQ(splitSerialBlock(block).serial, "SIM00000001");
}

// Reads the whole image in 64-byte blocks as the read procedure does.
Bytes readImage(CRadioLink& link) {
    Bytes image;
    std::array<uint8_t, 64> block{};
    // 8192 / 64 gives 128 blocks at 0, 64, ..., 8128; a failed block returns the bytes read so
    // far, so a failure shows up as a size mismatch instead of a partial image.
    for (uint16_t a = 0; a < 8192; a += 64) {
        if (!link.readImageBlock(a, block)) return image;
        image.insert(image.end(), block.begin(), block.end());
    }
    return image;
}

TEST(SimMemory, ImageReadOfAll128BlocksWithARefusedBlockTakenAsFF) {
    std::string dump = tempPath("dump.bin");
    SimLink s({"--dump", dump, "--fault", "bad-block=3"});
    int code = 0;
    s.start(&code);
    Bytes image = readImage(s.link);
    EXPECT_TRUE(s.link.end());
    s.link.closePort();
    // The dump is read only after the simulator has stopped, because the simulator writes it at
    // exit.
    s.sim.stop();
    std::string memory = fileText(dump);
    ASSERT_EQ(memory.size(), 8192u);
    ASSERT_EQ(image.size(), 8192u);
    Bytes expected(memory.begin(), memory.end());
    // The refused block is expected at bytes 128 to 191, the third 64-byte block. The link is
    // expected to report it as 0xFF and go on, so the dump is patched the same way before the
    // comparison.
    std::fill(expected.begin() + 128, expected.begin() + 192, 0xFF);
    EXPECT_EQ(image, expected);
    std::remove(dump.c_str());
}

TEST(SimMemory, WriteFramesAreAcknowledgedAndReadBackCounted) {
    std::string dump = tempPath("dump_write.bin");
    SimLink s({"--dump", dump});
    int code = 0;
    s.start(&code);
    Bytes data(48);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0xA0 + i);
    // Three 16-byte writes at 0x30, 0x40 and 0x50; the offset a - 0x30 picks data from 0, 16 and
    // 32.
    for (uint16_t a = 0x0030; a < 0x0060; a += 16)
        EXPECT_TRUE(s.link.writeMemory(a, 16, data.data() + (a - 0x30), 16, &code)) << a;
    std::vector<uint8_t> back;
    // 12 bytes from 0x34 end at 0x3F, inside the first write, so they must equal data[4..15].
    ASSERT_TRUE(s.link.readSmall(0x0034, 12, back, &code));
    EXPECT_EQ(back, Bytes(data.begin() + 4, data.begin() + 16));
    ASSERT_TRUE(s.link.readSmall(0x1F80, 8, back, &code));
    // The first 8 bytes at 0x1F80 are expected to match the start of the identify answer.
    EXPECT_EQ(back, Bytes(s.answer.begin(), s.answer.begin() + 8));
    EXPECT_TRUE(s.link.end());
    s.link.closePort();
    s.sim.stop();
    std::string memory = fileText(dump);
    ASSERT_EQ(memory.size(), 8192u);
    EXPECT_EQ(Bytes(memory.begin() + 0x30, memory.begin() + 0x60), data);
    std::remove(dump.c_str());
}

// The same correct password is expected to give three results: refused for a wrong one, accepted
// for the right one, and link failure once nothing answers.
TEST(SimPasswords, AcceptedRefusedAndUnanswered) {
    SimLink s({"--read-password", "AB12"});
    int code = 0;
    s.start(&code);
    EXPECT_EQ(s.link.checkPassword(PasswordKind::read, "AB99"), kPasswordRefused);
    EXPECT_EQ(s.link.checkPassword(PasswordKind::read, "AB12"), kPasswordAccepted);
    s.sim.stop();
    EXPECT_EQ(s.link.checkPassword(PasswordKind::read, "AB12"), kPasswordLinkFailure);
}

}  // namespace
}  // namespace dlu

namespace dlu {
namespace {

TEST(SerialAdapter, RefusedOpensSayWhy) {
    QtSerialPort device;
    test::CountingClock clock;
    CRadioLink link(device, clock);
    link.setPortName("ttyDLU310R-none");
    int code = 0;
    EXPECT_FALSE(link.openPort(&code));
    EXPECT_EQ(code, kErrOpenPort);
    EXPECT_EQ(link.openError().kind, OpenFailure::missing);
    // The bare name given to setPortName is expected to be reported with "/dev/" in front.
    EXPECT_EQ(link.openError().device, "/dev/ttyDLU310R-none");

    // A port another program holds is busy, not forbidden.
    test::SimProcess sim({"--fast"});
    ASSERT_TRUE(sim.running());
    QtSerialPort holder;
    OpenError why;
    ASSERT_TRUE(holder.open(sim.path(), why));
    EXPECT_EQ(holder.kind(), PortKind::pseudoTerminal);
    EXPECT_FALSE(holder.requestLowLatency());  // a pty has no such mode, which is fine
    link.setPortName(sim.path());
    EXPECT_FALSE(link.openPort());
    EXPECT_EQ(link.openError().kind, OpenFailure::busy);
    // The holder is this very process, and the system says so.
    EXPECT_NE(link.openError().holder.find("(process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << link.openError().holder;
    // Those words are the program's own texts: a language file carries them.
    struct Words final : TextSource {
        std::string text(uint32_t id) const override {
            return id == kOwnPortNamedProcess ? "<<x>> [PID <<y>>]" : std::string();
        }
    } words;
    // The text source stays installed for just this one open: words is a local object, so clearing
    // it right away keeps no pointer to it past this test.
    setTextSource(&words);
    EXPECT_FALSE(link.openPort());
    setTextSource(nullptr);
    EXPECT_NE(link.openError().holder.find(" [PID " + std::to_string(::getpid()) + "]"),
              std::string::npos)
        << link.openError().holder;
    holder.close();
    // With the holder closed, the same port opens; a pseudo-terminal is expected not to count as
    // RS-232.
    EXPECT_TRUE(link.openPort());
    EXPECT_FALSE(link.isRs232());
    link.closePort();
}

}  // namespace
}  // namespace dlu
