// dlu310r-cli get and set hold to the same item rules as the windows: an
// item a window shows exists on the command line too, and a stored value
// that the item's list does not offer is shown for what it is.

#include <gtest/gtest.h>

#include "app/data_file.h"
#include "cli_fixture.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "platform/posix/posix_file_system.h"

namespace dlu {
namespace {

using test::CliRun;

// A model row whose radio type offers MDC-1200 and 5-tone besides Sendral.
int rowWithEveryOption() {
    for (int row = 0; row < modelCount(); ++row) {
        const RadioCapabilities& caps = capabilitiesFor(modelEntry(row).radioType);
        if (caps.mdc1200 && caps.fiveTone) return row;
    }
    return -1;
}

class CliItemRulesTest : public test::CliFixture {
  protected:
    std::string save(const std::string& name, CRadioData& data) {
        const std::string p = path(name);
        CFileInfo info(data, systemFileSystem());
        info.setPath(p);
        EXPECT_TRUE(info.write()) << p;
        return p;
    }
    std::string newFile(const std::string& name, int option) {
        CRadioData data;
        EXPECT_TRUE(data.newImage(modelEntry(rowWithEveryOption()).identity(option), 1, false));
        return save(name, data);
    }
    static Image imageOf(const std::string& p) {
        CRadioData data;
        CFileInfo info(data, systemFileSystem());
        info.setPath(p);
        EXPECT_EQ(info.read(), kReadLoaded) << p;
        return data.image();
    }
};

// The Sendral window shows the PC interface protocol on 5-tone radios too,
// and the MDC-1200 window shares its byte: every radio has the item.
TEST_F(CliItemRulesTest, PcInterfaceProtocolIsThereWhateverTheSignalingOption) {
    for (int option : {0, 2, 3}) {
        SCOPED_TRACE(option);
        const std::string in = newFile("in.dat", option), out = path("out.dat");
        CliRun get = run("get " + in + " 4692");
        EXPECT_EQ(get.status, 0) << get.err;
        EXPECT_EQ(get.out, "4692 pc-interface-protocol = Standard\n");
        CliRun set = run("set " + in + " 4692=Extended -o " + out);
        EXPECT_EQ(set.status, 0) << set.err;
        EXPECT_EQ(set.out, "4692 pc-interface-protocol = Extended\n");
        EXPECT_EQ(imageOf(out)[5326], 2);
    }
}

// Key A holding Sendral's function 22 on an MDC-1200 image, and a code no
// signaling option offers: get prints the raw value and why; set refuses it.
TEST_F(CliItemRulesTest, AStoredValueTheListDoesNotOfferIsPrintedRaw) {
    CRadioData data;
    ASSERT_TRUE(data.newImage(modelEntry(rowWithEveryOption()).identity(2), 1, false));
    data.writeByte(0x1371, 22);  // key A
    data.writeByte(0x1372, 44);  // key <B: 5-tone's function 44
    data.writeByte(0x1373, 60);  // key C>: past every list
    const std::string in = save("mdc.dat", data);

    CliRun get = run("get " + in + " 807 808 809");
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(get.out,
              "807 key-a = 22 (not offered with this signaling option)\n"
              "808 key-b = 44 (not offered with this signaling option)\n"
              "809 key-c = 60 (not offered)\n");
    CliRun all = run("get " + in);
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_NE(all.out.find("807 key-a = 22 (not offered with this signaling option)\n"),
              std::string::npos);
    EXPECT_EQ(imageOf(in), data.image()) << "get only reads";

    for (const char* text : {"22", "60"}) {
        CliRun set = run("set " + in + " 807=" + text + " -o " + path("out.dat"));
        EXPECT_NE(set.status, 0) << text;
        EXPECT_FALSE(std::filesystem::exists(path("out.dat")));
    }
}

}  // namespace
}  // namespace dlu
