// The serial block over a pseudo-terminal against the simulated radio, with
// and without line pacing: a block whose checksum byte does not match its 32
// bytes fails and leaves the caller's buffer alone, and the link stays in
// step for the next command.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "link/link_errors.h"
#include "link/radio_link.h"
#include "platform/qt_serial_port.h"
#include "counting_clock.h"
#include "sim_process.h"

namespace dlu {
namespace {

TEST(SimSerialBlock, ChecksumDecidesWhetherTheBlockIsTaken) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool taken;
    };
    const Case cases[] = {
        {"sound block", {"--fast"}, true},
        {"sound block at line speed", {}, true},
        {"spoilt checksum", {"--fast", "--fault", "bad-serial-checksum"}, false},
        {"spoilt checksum at line speed", {"--fault", "bad-serial-checksum"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--serial", "SN-4711", "--model-name", "LM-4402"});
        test::SimProcess sim(args);
        ASSERT_TRUE(sim.running());
        QtSerialPort device;
        test::CountingClock clock;
        CRadioLink link(device, clock);
        LinkSession session(link);
        link.setPortName(sim.path());
        IdentAnswer answer{};
        ASSERT_TRUE(link.openPort() && link.enterProgramMode() && link.identify(answer));

        std::array<uint8_t, 32> block;
        block.fill(0xAA);
        int code = 0;
        EXPECT_EQ(link.readSerialBlock(block, &code), c.taken);
        if (c.taken) {
            EXPECT_EQ(std::string(block.begin(), block.begin() + 7), "LM-4402");
            EXPECT_EQ(block[7], 0xFF);
            EXPECT_EQ(std::string(block.begin() + 16, block.begin() + 23), "SN-4711");
            EXPECT_EQ(block[23], 0xFF);
        } else {
            EXPECT_EQ(code, kErrInformation);
            EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](uint8_t b) {
                return b == 0xAA;
            })) << "a rejected block yields no data";
        }
        // Both sides finished the exchange: the next command is understood.
        VersionText version{};
        EXPECT_TRUE(link.readVersion(version));
        EXPECT_EQ(std::string(version.begin(), version.begin() + 8), "V2.08.05");
    }
}

}  // namespace
}  // namespace dlu
