// dlu310r-cli tuning read, show and write against dlu310r-radiosim: the
// tuning data area goes to a .tun file and back byte for byte, and a file of
// another model is written only when the user accepts it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/data_file.h"
#include "cli_fixture.h"
#include "link/sim_process.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "platform/posix/posix_file_system.h"

namespace dlu {
namespace {

using test::CliRun;

class CliTuningTest : public test::CliFixture {
  protected:
    // A radio of model `row` whose tuning data area holds `fill(address)`.
    std::unique_ptr<test::SimProcess> radio(int row, uint8_t (*fill)(int),
                                            const std::string& dump) const {
        CRadioData data;
        EXPECT_TRUE(data.newImage(modelEntry(row).identity(0), 1, false));
        for (int a = 0x1E00; a < 0x1F20; ++a) data.writeByte(a, fill(a));
        const std::string image = path("radio" + std::to_string(row) + ".bin");
        std::ofstream(image, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.bytes().data()), kImageSize);
        auto sim = std::make_unique<test::SimProcess>(
            std::vector<std::string>{"--fast", "--image", image, "--dump", dump});
        EXPECT_TRUE(sim->running());
        return sim;
    }
};

TEST_F(CliTuningTest, ReadShowAndWriteBack) {
    auto source = radio(0, [](int a) { return static_cast<uint8_t>(a * 3); }, path("m0.bin"));
    CliRun r = run("tuning read --port " + source->path() + " -o " + path("a.tun"));
    ASSERT_EQ(r.status, 0) << r.err;
    source->stop();
    ASSERT_EQ(std::filesystem::file_size(path("a.tun")), 337u);

    // Row 10 is bytes 0 and 1: 0x1E00 * 3 = 0x5A00 -> 0x00, 0x1E01 * 3 -> 0x03;
    // raw 0x0300 = 768 shows as 769.
    r = run("tuning show " + path("a.tun"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\n10  "), std::string::npos) << r.out;
    const size_t row10 = r.out.find("\n10  ");
    EXPECT_NE(r.out.substr(row10, r.out.find('\n', row10 + 1) - row10).find(" 769"),
              std::string::npos)
        << r.out;

    // Another radio of the same model takes the file: its area becomes the
    // first radio's, and nothing after 0x1F0F changes.
    auto target = radio(0, [](int) -> uint8_t { return 0x5C; }, path("m1.bin"));
    r = run("tuning write --port " + target->path() + " " + path("a.tun"));
    ASSERT_EQ(r.status, 0) << r.err;
    target->stop();
    const std::string memory = slurp(path("m1.bin"));
    ASSERT_EQ(memory.size(), 8192u);
    for (int a = 0x1E00; a < 0x1F20; ++a)
        ASSERT_EQ(static_cast<uint8_t>(memory[a]), a < 0x1F10 ? static_cast<uint8_t>(a * 3) : 0x5C)
            << std::hex << a;
}

TEST_F(CliTuningTest, AFileOfAnotherModelNeedsYes) {
    auto source = radio(0, [](int) -> uint8_t { return 0x11; }, path("m0.bin"));
    ASSERT_EQ(run("tuning read --port " + source->path() + " -o " + path("a.tun")).status, 0);
    source->stop();
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        auto other = radio(8, [](int) -> uint8_t { return 0x22; }, path("m8.bin"));
        const CliRun r = run("tuning write --port " + other->path() + (yes ? " --yes " : " ") +
                             path("a.tun") + " </dev/null");
        EXPECT_EQ(r.status, yes ? 0 : 1) << r.err;
        other->stop();
        const std::string memory = slurp(path("m8.bin"));
        ASSERT_EQ(memory.size(), 8192u);
        EXPECT_EQ(static_cast<uint8_t>(memory[0x1E00]), yes ? 0x11 : 0x22);
    }
}

TEST_F(CliTuningTest, UsageAndRefusedFiles) {
    std::ofstream(path("short.tun"), std::ios::binary) << "DLU310RTUNE";
    struct Case {
        std::string args;
        int status;
    };
    for (const Case& c : {Case{"tuning", 2}, Case{"tuning show", 2}, Case{"tuning read -o x.tun", 2},
                          Case{"tuning show " + path("short.tun"), 1},
                          Case{"tuning show " + path("missing.tun"), 1}}) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(run(c.args).status, c.status);
    }
}

}  // namespace
}  // namespace dlu
