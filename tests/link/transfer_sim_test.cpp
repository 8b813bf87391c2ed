// The read and write procedures end to end over a pseudo-terminal against
// the simulated radio, through the QSerialPort adapter.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/data_file.h"
#include "app/read_backup.h"
#include "link/radio_passwords.h"
#include "link/radio_transfer.h"
#include "model/text_source.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt_serial_port.h"
#include "platform/system_clock.h"
#include "sim_process.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;

// Scripted answers; records what the procedure showed.
class ScriptUi : public TransferUi {
  public:
    void progress(int position, int, const std::string& text) override {
        lastText = text;
        lastPosition = position;
        ++updates;
        if (cancelAfter >= 0 && updates > cancelAfter) cancel = true;
    }
    int showMessage(const Message& m) override {
        shown.push_back(m.textId ? tx(m.textId) : m.literal);
        return m.style & kMsgOkCancel ? answer : kAnswerOk;
    }
    std::optional<std::string> askPassword(RadioPassword kind, const std::string& l1,
                                           const std::string& l2) override {
        prompts.push_back(kind);
        line1 = l1;
        line2 = l2;
        if (passwords.empty()) return std::nullopt;
        std::string p = passwords.front();
        if (passwords.size() > 1) passwords.erase(passwords.begin());
        return p;
    }
    bool cancelRequested() override { return cancel; }

    int answer = kAnswerOk;
    int cancelAfter = -1;
    bool cancel = false;
    int updates = 0;
    int lastPosition = 0;
    std::string lastText, line1, line2;
    std::vector<std::string> shown;
    std::vector<RadioPassword> prompts;
    std::vector<std::string> passwords;
};

struct Rig {
    explicit Rig(std::vector<std::string> args) : dir(fs::temp_directory_path() / "dlu_transfer") {
        fs::create_directories(dir);
        dump = (dir / ("dump_" + std::to_string(::getpid()) + ".bin")).string();
        fs::remove(dump);
        args.insert(args.end(), {"--fast", "--dump", dump});
        sim = std::make_unique<test::SimProcess>(args);
        link.setPortName(sim->path());
    }
    std::vector<uint8_t> radioMemory() {
        sim->stop();
        std::ifstream in(dump, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    int read(CRadioData& data) {
        CRadioTransfer t(link, data, ui, kDirectionRead);
        int state = 0, code = 0;
        const int r = t.readProcedure(state, code);
        readCode = code;
        message = t.message;
        return r;
    }
    int write(CRadioData& data) {
        CRadioTransfer t(link, data, ui, kDirectionWrite);
        int state = 0;
        const int r = t.writeProcedure(state);
        message = t.message;
        reset = t.stoppedAfterReset();
        return r;
    }
    fs::path dir;
    std::string dump;
    std::unique_ptr<test::SimProcess> sim;
    QtSerialPort device;
    SystemClock clock;
    CRadioLink link{device, clock};
    ScriptUi ui;
    int readCode = 0;
    bool reset = false;
    Message message;
};

bool inSkipRegion(int offset) {
    for (const auto& r : CRadioTransfer::kSkipRegions)
        if (offset >= r.from && offset <= r.to) return true;
    return false;
}

TEST(TransferSim, ReadGivesTheRadioMemoryAndKeepsABackup) {
    Rig rig({"--model", "3", "--serial", "S1"});
    ASSERT_TRUE(rig.sim->running());
    CRadioData data;
    const fs::path backups = rig.dir / ("backups_" + std::to_string(::getpid()));
    fs::remove_all(backups);
    FolderReadBackup backup(backups.string(), systemFileSystem());
    CRadioTransfer t(rig.link, data, rig.ui, kDirectionRead);
    t.setBackup(&backup);
    int state = 0, code = 0;
    ASSERT_EQ(t.readProcedure(state, code), kProcSuccess) << messageText(t.message);
    EXPECT_EQ(rig.ui.lastText, tx(10001038) + " 128 / 128");
    EXPECT_TRUE(rig.ui.prompts.empty());
    EXPECT_FALSE(rig.link.isOpen());
    const std::vector<uint8_t> memory = rig.radioMemory();
    ASSERT_EQ(memory.size(), size_t(kImageSize));
    EXPECT_TRUE(std::equal(memory.begin(), memory.end(), data.bytes().begin()));
    ASSERT_FALSE(backup.lastPath().empty()) << messageText(backup.problem());
    EXPECT_TRUE(fs::exists(backup.lastPath()));
    EXPECT_EQ(t.completionMessage().textId, 10008011u);
}

TEST(TransferSim, WriteThenRadioHoldsTheImageOutsideTheSkipRegions) {
    Rig rig({"--model", "0"});
    CRadioData data;
    data.newImage(modelEntry(0).identity(0), 1, false);
    data.writeByte(0x1D00, 0x12);  // an ordinary setting
    data.writeByte(0x0010, 0x34);  // skipped regions keep the radio's bytes
    data.writeByte(0x1E10, 0x56);
    const std::vector<uint8_t> before = [&] {
        Rig peek({"--model", "0"});
        return peek.radioMemory();
    }();
    ASSERT_EQ(rig.write(data), kProcSuccess) << messageText(rig.message);
    EXPECT_EQ(rig.ui.lastText, tx(10001038) + " 512 / 512");
    const std::vector<uint8_t> memory = rig.radioMemory();
    ASSERT_EQ(memory.size(), size_t(kImageSize));
    for (int i = 0; i < kImageSize; ++i)
        ASSERT_EQ(memory[i], inSkipRegion(i) ? before[i] : data.bytes()[i]) << "offset " << i;
}

TEST(TransferSim, ReadPasswordAcceptedOrRefusedThreeTimes) {
    struct Case {
        std::vector<std::string> typed;
        int result;
        size_t prompts;
    };
    const Case cases[] = {{{"123456"}, kProcSuccess, 1},
                          {{"000000", "123456"}, kProcSuccess, 2},
                          {{"000000"}, kProcStopped, 3}};
    for (const Case& c : cases) {
        Rig rig({"--read-password", "123456"});
        rig.ui.passwords = c.typed;
        CRadioData data;
        const Image untouched = data.image();
        EXPECT_EQ(rig.read(data), c.result);
        EXPECT_EQ(rig.ui.prompts.size(), c.prompts);
        EXPECT_EQ(rig.ui.prompts.front(), RadioPassword::read);
        EXPECT_FALSE(rig.link.isOpen());
        if (c.result != kProcSuccess) {
            EXPECT_EQ(data.image(), untouched);
        }
    }
}

TEST(TransferSim, OverwritePasswordAskedBeforeTheWrite) {
    Rig rig({"--overwrite-password", "ABC"});
    rig.ui.passwords = {"ABC"};
    CRadioData data;
    data.newImage(modelEntry(0).identity(0), 1, false);
    EXPECT_EQ(rig.write(data), kProcSuccess) << messageText(rig.message);
    ASSERT_EQ(rig.ui.prompts.size(), 1u);
    EXPECT_EQ(rig.ui.prompts[0], RadioPassword::overwrite);
}

TEST(TransferSim, RecoveryClearsThePasswordsAndWritesNoImage) {
    Rig rig(
        {"--read-password", "111111", "--overwrite-password", "222222", "--recovery", "12345678"});
    CRadioData data;
    data.newImage(modelEntry(0).identity(0), 1, false);
    data.setItemText(kItemOverwritePassword, "999999");
    data.setItemText(kItemRecoveryNumber, "12345678");
    data.writeByte(0x1D00, 0x77);
    EXPECT_EQ(rig.write(data), kProcSuccess) << messageText(rig.message);
    EXPECT_TRUE(rig.reset);
    EXPECT_TRUE(recoveryStopFlag());
    EXPECT_EQ(data.getItem(kItemOverwritePassword).text, "");
    EXPECT_EQ(data.getItem(kItemRecoveryNumber).text, "");
    EXPECT_EQ(data.readByte(0x0050), 0xFF);
    ASSERT_FALSE(rig.ui.shown.empty());
    EXPECT_EQ(rig.ui.shown.back(), tx(10008037));
    const std::vector<uint8_t> memory = rig.radioMemory();
    ASSERT_EQ(memory.size(), size_t(kImageSize));
    EXPECT_EQ(memory[0x1320], 0xFF);
    EXPECT_EQ(memory[0x1338], 0xFF);
    EXPECT_EQ(memory[0x1F86] & 0x30, 0x30);
    EXPECT_NE(memory[0x1D00], 0x77);  // the image was not written
}

TEST(TransferSim, RecoveryNumberThatDoesNotMatchStopsTheWrite) {
    Rig rig({"--overwrite-password", "222222", "--recovery", "12345678"});
    CRadioData data;
    data.newImage(modelEntry(0).identity(0), 1, false);
    data.setItemText(kItemRecoveryNumber, "87654321");
    EXPECT_EQ(rig.write(data), kProcStopped);
    ASSERT_EQ(rig.ui.shown.size(), 1u);
    EXPECT_EQ(rig.ui.shown[0], tx(10008038));
    EXPECT_EQ(data.getItem(kItemRecoveryNumber).text, "87654321");
}

TEST(TransferSim, EngineeringIdentityGivesDefaultsAndItsMessage) {
    Rig rig({"--identity", "E4402"});
    CRadioData data;
    ASSERT_EQ(rig.read(data), kProcSuccess) << messageText(rig.message);
    EXPECT_EQ(rig.readCode, kCodeEngineering);
    EXPECT_EQ(data.readByte(0x1F80), 'M');
}

TEST(TransferSim, OtherModelNeedsTheUsersConsent) {
    CRadioData data;
    data.newImage(modelEntry(0).identity(0), 1, false);
    int other = -1;
    for (int row = 0; row < modelCount() && other < 0; ++row) {
        int rc = 0;
        if (!data.acceptRadioIdentity(modelEntry(row).identity(0), 1, rc) && rc == 267) other = row;
    }
    ASSERT_GE(other, 0);
    for (int answer : {kAnswerCancel, kAnswerOk}) {
        Rig rig({"--model", std::to_string(other)});
        rig.ui.answer = answer;
        EXPECT_EQ(rig.write(data), answer == kAnswerOk ? kProcSuccess : kProcStopped);
        ASSERT_FALSE(rig.ui.shown.empty());
        EXPECT_EQ(rig.ui.shown[0], tx(10008023));
        EXPECT_FALSE(rig.link.isOpen());
    }
}

TEST(TransferSim, LineClosedMidReadFailsAndLeavesTheImage) {
    Rig rig({"--fault", "close-after=40"});
    CRadioData data;
    const Image untouched = data.image();
    EXPECT_EQ(rig.read(data), kProcFailed);
    EXPECT_EQ(rig.message.textId, 10008009u);
    EXPECT_EQ(data.image(), untouched);
    EXPECT_FALSE(rig.link.isOpen());
}

TEST(TransferSim, CancelEndsTheLinkAndLeavesTheImage) {
    Rig rig({});
    rig.ui.cancelAfter = 10;
    CRadioData data;
    const Image untouched = data.image();
    EXPECT_EQ(rig.read(data), kProcStopped);
    EXPECT_EQ(data.image(), untouched);
    EXPECT_FALSE(rig.link.isOpen());
    EXPECT_LT(rig.ui.lastPosition, kImageSize);
}

}  // namespace
}  // namespace dlu
