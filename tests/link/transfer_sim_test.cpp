// The read and write procedures end to end over a pseudo-terminal against
// the simulated radio, through the QSerialPort adapter.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/data_file.h"
#include "app/read_backup.h"
#include "link/radio_passwords.h"
#include "link/radio_transfer.h"
#include "model/channels.h"
#include "model/own_texts.h"
#include "model/text_source.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt_serial_port.h"
#include "platform/system_clock.h"
#include "counting_clock.h"
#include "skip_regions.h"
#include "sim_process.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;

// Scripted answers; records what the procedure showed.
class ScriptUi : public TransferUi {
  public:
    // Keeps the latest text and position. Once more than cancelAfter updates have come,
    // cancelRequested returns true, so a cancelAfter of 10 cancels from the eleventh update on.
    void progress(int position, int, const std::string& text) override {
        lastText = text;
        lastPosition = position;
        ++updates;
        if (cancelAfter >= 0 && updates > cancelAfter) cancel = true;
    }
    // The shown text comes from textId when it is set, else from literal. Only messages with
    // OK/Cancel buttons get the scripted answer; every other message gets OK.
    int showMessage(const Message& m) override {
        shown.push_back(m.textId ? tx(m.textId) : m.literal);
        return m.style & kMsgOkCancel ? answer : kAnswerOk;
    }
    std::optional<std::string> askPassword(RadioPassword kind, const std::string& l1,
                                           const std::string& l2) override {
        // Passwords are given in order, and the last one is repeated for every later prompt; an
        // empty list answers with no password. So {"XYZ"} answers every prompt with XYZ, and a
        // radio that refuses it prompts three times.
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

// Runs one simulator per rig with --fast and a --dump file, and points the link at its
// pseudo-terminal. read and write each build a fresh CRadioTransfer, run one procedure and copy
// its outcome into the rig's fields. radioMemory stops the simulator, so it comes after the last
// transfer.
struct Rig {
    explicit Rig(std::vector<std::string> args) : dir(fs::temp_directory_path() / "dlu_transfer") {
        fs::create_directories(dir);
        // The dump name carries the process id, and any old dump is removed first, so radioMemory
        // reads only this simulator's file.
        dump = (dir / ("dump_" + std::to_string(::getpid()) + ".bin")).string();
        fs::remove(dump);
        args.insert(args.end(), {"--fast", "--dump", dump});
        sim = std::make_unique<test::SimProcess>(args);
        link.setPortName(sim->path());
    }
    std::vector<uint8_t> radioMemory() {
        // The simulator is stopped before the dump is read; a transfer after this has no radio to
        // talk to.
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
        emptyBlocks = t.emptyBlocks();
        emptyWarning = t.emptyBlocksWarning();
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
    // link takes device and clock by reference, so they are declared before it.
    QtSerialPort device;
    test::CountingClock clock;
    CRadioLink link{device, clock};
    ScriptUi ui;
    int readCode = 0;
    bool reset = false;
    Message message;
    std::vector<int> emptyBlocks;
    Message emptyWarning;
};

// A radio whose memory is `data`'s image, as a raw file for --image.
std::string imageFile(const CRadioData& data, const fs::path& dir, const std::string& name) {
    // The temporary ofstream is closed at the end of its statement, so the file holds all
    // kImageSize bytes before its path is returned.
    const fs::path file = dir / (name + "_" + std::to_string(::getpid()) + ".bin");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.bytes().data()), kImageSize);
    return file.string();
}

using test::inSkipRegion;

TEST(TransferSim, ReadGivesTheRadioMemoryAndKeepsABackup) {
    // A read with a backup must show no prompt, close the link and give data equal to the radio's
    // dump. It must also leave a backup file that loads to the same bytes, along with the
    // completion message and the radio's serial.
    Rig rig({"--model", "3", "--serial", "S1"});
    ASSERT_TRUE(rig.sim->running());
    CRadioData data;
    const fs::path backups = rig.dir / ("backups_" + std::to_string(::getpid()));
    // The backup folder is removed first so that only this read's backup can be found.
    fs::remove_all(backups);
    FolderReadBackup backup(backups.string(), systemFileSystem());
    CRadioTransfer t(rig.link, data, rig.ui, kDirectionRead);
    t.setBackup(&backup);
    int state = 0, code = 0;
    ASSERT_EQ(t.readProcedure(state, code), kProcSuccess) << messageText(t.message);
    // 128 blocks of 64 bytes make up the 8192-byte image.
    EXPECT_EQ(rig.ui.lastText, tx(10001038) + " 128 / 128");
    EXPECT_TRUE(rig.ui.prompts.empty());
    EXPECT_FALSE(rig.link.isOpen());
    const std::vector<uint8_t> memory = rig.radioMemory();
    ASSERT_EQ(memory.size(), size_t(kImageSize));
    EXPECT_TRUE(std::equal(memory.begin(), memory.end(), data.bytes().begin()));
    ASSERT_FALSE(backup.lastPath().empty()) << messageText(backup.problem());
    // The backup is loaded through the data-file reader and must hold the same bytes as the radio.
    CRadioData kept;
    CFileInfo keptFile(kept, systemFileSystem());
    keptFile.setPath(backup.lastPath());
    ASSERT_EQ(keptFile.read(), kReadLoaded) << messageText(keptFile.message);
    EXPECT_TRUE(std::equal(memory.begin(), memory.end(), kept.bytes().begin()));
    EXPECT_EQ(t.completionMessage().textId, 10008011u);
    EXPECT_EQ(t.radioSerial().serial, "S1");
}

// A backup that cannot be written does not cost the user the read.
TEST(TransferSim, ReadSucceedsWhenItsBackupCannotBeWritten) {
    Rig rig({"--model", "3"});
    const fs::path plain = rig.dir / ("plain_" + std::to_string(::getpid()));
    // A plain file stands where the backup folder's parent should be, so the folder cannot be
    // made.
    std::ofstream(plain) << "a file, not a folder";
    FolderReadBackup backup((plain / "backups").string(), systemFileSystem());
    CRadioData data;
    CRadioTransfer t(rig.link, data, rig.ui, kDirectionRead);
    t.setBackup(&backup);
    int state = 0, code = 0;
    EXPECT_EQ(t.readProcedure(state, code), kProcSuccess) << messageText(t.message);
    EXPECT_EQ(backup.lastPath(), "");
    EXPECT_FALSE(backup.problem().empty());
    const std::vector<uint8_t> memory = rig.radioMemory();
    ASSERT_EQ(memory.size(), size_t(kImageSize));
    EXPECT_TRUE(std::equal(memory.begin(), memory.end(), data.bytes().begin()));
    fs::remove(plain);
}

TEST(TransferSim, ASpoiltSerialBlockOnlyLeavesTheRadiosSerialNumberUnknown) {
    Rig rig({"--model", "3", "--serial", "S1", "--fault", "bad-serial-checksum"});
    ASSERT_TRUE(rig.sim->running());
    CRadioData data;
    // The same data is first read and then written back, so after the write the radio's dump must
    // equal data.
    for (int direction : {kDirectionRead, kDirectionWrite}) {
        CRadioTransfer t(rig.link, data, rig.ui, direction);
        int state = 0, code = 0;
        const int r = direction == kDirectionRead ? t.readProcedure(state, code) : t.writeProcedure(state);
        EXPECT_EQ(r, kProcSuccess) << direction << ": " << messageText(t.message);
        EXPECT_EQ(t.radioSerial().serial, "");
        EXPECT_EQ(t.radioSerial().modelName, "");
    }
    const std::vector<uint8_t> memory = rig.radioMemory();
    ASSERT_EQ(memory.size(), size_t(kImageSize));
    EXPECT_TRUE(std::equal(memory.begin(), memory.end(), data.bytes().begin()));
}

TEST(TransferSim, WriteThenRadioHoldsTheImageOutsideTheSkipRegions) {
    Rig rig({"--model", "0"});
    CRadioData data;
    data.newImage(modelEntry(0).identity(0), 1, false);
    data.writeByte(0x1D00, 0x12);  // an ordinary setting
    data.writeByte(0x0010, 0x34);  // skipped regions keep the radio's bytes
    data.writeByte(0x1E10, 0x56);
    // A second simulator of the same model, never written to, gives the bytes a fresh radio holds;
    // the skip regions must still hold them after the write.
    const std::vector<uint8_t> before = [&] {
        Rig peek({"--model", "0"});
        return peek.radioMemory();
    }();
    ASSERT_EQ(rig.write(data), kProcSuccess) << messageText(rig.message);
    // The write counts 512 blocks of 16 bytes over the same 8192 bytes.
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
    // The cases are a right password, a wrong one followed by the right one, and a wrong one
    // repeated; the third refusal stops the read.
    const Case cases[] = {{{"123456"}, kProcSuccess, 1},
                          {{"000000", "123456"}, kProcSuccess, 2},
                          {{"000000"}, kProcStopped, 3}};
    // Each case gets its own simulator, so prompts and passwords start fresh.
    for (const Case& c : cases) {
        Rig rig({"--read-password", "123456"});
        rig.ui.passwords = c.typed;
        CRadioData data;
        // A read that does not succeed must leave the image as it was before the read.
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

// The radio's log shows the password accepted before the first block is
// written; a wrong password, three times, writes no block at all.
TEST(TransferSim, OverwritePasswordAskedBeforeTheWrite) {
    struct Case {
        std::vector<std::string> typed;
        int result;
        size_t prompts;
    };
    const Case cases[] = {{{"ABC"}, kProcSuccess, 1}, {{"XYZ", "ABC"}, kProcSuccess, 2}, {{"XYZ"}, kProcStopped, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.front() + " then " + c.typed.back());
        // The log file name carries the process id, and any old log is removed so that only this
        // write's lines are searched.
        const fs::path log = fs::temp_directory_path() / ("dlu_overwrite_" + std::to_string(::getpid()) + ".log");
        fs::remove(log);
        Rig rig({"--overwrite-password", "ABC", "--log", log.string()});
        rig.ui.passwords = c.typed;
        CRadioData data;
        data.newImage(modelEntry(0).identity(0), 1, false);
        // 'U' at 0x1D40 shows in the dump whether the image reached the radio.
        data.writeByte(0x1D40, 'U');
        const Image open = data.image();
        EXPECT_EQ(rig.write(data), c.result) << messageText(rig.message);
        EXPECT_EQ(rig.ui.prompts, std::vector<RadioPassword>(c.prompts, RadioPassword::overwrite));
        // The data being written keep every byte, whatever the result.
        EXPECT_TRUE(data.image() == open);
        const std::vector<uint8_t> memory = rig.radioMemory();
        ASSERT_EQ(memory.size(), size_t(kImageSize));
        EXPECT_EQ(memory[0x1D40] == 'U', c.result == kProcSuccess);
        std::ifstream in(log);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const size_t accepted = text.find("overwrite password \"ABC\": accepted");
        const size_t firstWrite = text.find("write 0x");
        // On success the acceptance line must come before the first block write in the log. On
        // refusal neither appears, but the wrong password's refusal line does.
        if (c.result == kProcSuccess) {
            ASSERT_NE(accepted, std::string::npos) << text;
            ASSERT_NE(firstWrite, std::string::npos) << text;
            EXPECT_LT(accepted, firstWrite) << text;
        } else {
            EXPECT_EQ(accepted, std::string::npos) << text;
            EXPECT_EQ(firstWrite, std::string::npos) << text;
            EXPECT_NE(text.find("overwrite password \"XYZ\": refused"), std::string::npos) << text;
        }
        fs::remove(log);
    }
}

TEST(TransferSim, RecoveryClearsThePasswordsAndWritesNoImage) {
    // The recovery number in the data matches the radio's, so the write clears the passwords and
    // stops after a reset instead of sending the image.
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
    // Both items are cleared in the data as well, and 0x0050 reads 0xFF.
    EXPECT_EQ(data.getItem(kItemOverwritePassword).text, "");
    EXPECT_EQ(data.getItem(kItemRecoveryNumber).text, "");
    EXPECT_EQ(data.readByte(0x0050), 0xFF);
    ASSERT_FALSE(rig.ui.shown.empty());
    EXPECT_EQ(rig.ui.shown.back(), tx(10008037));
    const std::vector<uint8_t> memory = rig.radioMemory();
    ASSERT_EQ(memory.size(), size_t(kImageSize));
    // After the recovery the radio holds 0xFF at 0x1320 and 0x1338, and both bits of 0x30 at
    // 0x1F86 are set.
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
    // The numbers differ, so the write stops after showing one message.
    EXPECT_EQ(rig.write(data), kProcStopped);
    ASSERT_EQ(rig.ui.shown.size(), 1u);
    EXPECT_EQ(rig.ui.shown[0], tx(10008038));
    // The number served that one recovery: it is gone from the data (and
    // so from the files saved later), and the next write asks for the
    // overwrite password instead of trying the number again.
    EXPECT_EQ(data.getItem(kItemRecoveryNumber).text, "");
    EXPECT_EQ(data.readByte(0x0050), 0xFF);
    // The eight bytes from 0x1FA0 are 0xFF in the data once the number is gone.
    for (int a = 0x1FA0; a < 0x1FA8; ++a) EXPECT_EQ(data.readByte(a), 0xFF) << a;
    rig.ui.shown.clear();
    // The next write is answered with the radio's overwrite password and must pass without any
    // message.
    rig.ui.passwords = {"222222"};
    EXPECT_EQ(rig.write(data), kProcSuccess) << messageText(rig.message);
    EXPECT_EQ(rig.ui.prompts, std::vector<RadioPassword>{RadioPassword::overwrite});
    EXPECT_TRUE(rig.ui.shown.empty());
}

// A read request whose reply never comes is asked for again, twice at
// most. Read requests 1 and 2 are the embedded message lines of the
// password step; request 5 asks for the image block at 0x0080.
TEST(TransferSim, LostReadReplyIsAskedForAgainTwiceAtMost) {
    struct Case {
        std::vector<std::string> faults;
        int result;
    };
    // Request 5 alone, and request 5 with its first repeat, are both recovered. With its second
    // repeat lost as well, the read fails and the image stays as it was.
    const Case cases[] = {
        {{"drop-read=5"}, kProcSuccess},
        {{"drop-read=5", "drop-read=6"}, kProcSuccess},
        {{"drop-read=5", "drop-read=6", "drop-read=7"}, kProcFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faults.size());
        std::vector<std::string> args{"--model", "3"};
        // Each fault is passed as its own --fault option.
        for (const std::string& f : c.faults) args.insert(args.end(), {"--fault", f});
        Rig rig(args);
        CRadioData data;
        const Image before = data.image();
        ASSERT_EQ(rig.read(data), c.result) << messageText(rig.message);
        EXPECT_FALSE(rig.link.isOpen());
        if (c.result == kProcFailed) {
            EXPECT_EQ(rig.message.textId, 10008009u);
            EXPECT_EQ(data.image(), before);
            continue;
        }
        // A recovered request leaves no block empty.
        EXPECT_TRUE(rig.emptyBlocks.empty());
        const std::vector<uint8_t> memory = rig.radioMemory();
        ASSERT_EQ(memory.size(), size_t(kImageSize));
        EXPECT_TRUE(std::equal(memory.begin(), memory.end(), data.bytes().begin()));
    }
}

TEST(TransferSim, EngineeringIdentityGivesDefaultsAndItsMessage) {
    Rig rig({"--identity", "E4402"});
    CRadioData data;
    ASSERT_EQ(rig.read(data), kProcSuccess) << messageText(rig.message);
    // The read succeeds but reports the engineering identity through its code; the image then
    // holds 'M' at 0x1F80.
    EXPECT_EQ(rig.readCode, kCodeEngineering);
    EXPECT_EQ(data.readByte(0x1F80), 'M');
}

TEST(TransferSim, OtherModelNeedsTheUsersConsent) {
    CRadioData data;
    data.newImage(modelEntry(0).identity(0), 1, false);
    int other = -1;
    // Finds the first model row whose identity the row-0 data turn away with code 267, which is
    // the case the write asks the user about, instead of fixing a row number.
    for (int row = 0; row < modelCount() && other < 0; ++row) {
        int rc = 0;
        if (!data.acceptRadioIdentity(modelEntry(row).identity(0), 1, rc) && rc == 267) other = row;
    }
    ASSERT_GE(other, 0);
    // Cancel stops the write and OK lets it go on; either way the question is shown first and the
    // port is closed at the end.
    for (int answer : {kAnswerCancel, kAnswerOk}) {
        Rig rig({"--model", std::to_string(other)});
        rig.ui.answer = answer;
        EXPECT_EQ(rig.write(data), answer == kAnswerOk ? kProcSuccess : kProcStopped);
        ASSERT_FALSE(rig.ui.shown.empty());
        EXPECT_EQ(rig.ui.shown[0], tx(10008023));
        EXPECT_FALSE(rig.link.isOpen());
    }
}

// Data of another model or band are never written: no question, a refusal
// that names both, and the radio's memory as it was.
TEST(TransferSim, OtherModelOrBandIsRefusedNamingBoth) {
    struct Case {
        int imageRow, radioRow;
        std::string radio, image;
    };
    const std::string vhf = tx(10001020), uhf = tx(10001021);
    // The radio and image texts name each model with its band and frequency range, as the
    // refusal's x and y.
    const Case cases[] = {
        // LM-4402V (VHF) data, LM-5502U (UHF) radio: model and band differ.
        {2, 10, "LM-5502U (" + uhf + ": 450-520 MHz)", "LM-4402V (" + vhf + ": 136-174 MHz)"},
        // Both LM-5502 of types that share a class, bands 2 and 3.
        {7, 9, "LM-5502 (" + uhf + ": 400-470 MHz)", "LM-5502 (" + uhf + ": 450-520 MHz)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        CRadioData data;
        data.newImage(modelEntry(c.imageRow).identity(0), 1, false);
        data.writeByte(0x1D00, 0x42);
        Rig rig({"--model", std::to_string(c.radioRow)});
        // OK is set so that a question, if one were asked, would let the write through; none may
        // be asked.
        rig.ui.answer = kAnswerOk;
        EXPECT_EQ(rig.write(data), kProcFailed);
        EXPECT_TRUE(rig.ui.shown.empty());  // nothing to say yes to
        EXPECT_EQ(rig.message.textId, uint32_t(kOwnOtherModelRefused));
        EXPECT_EQ(rig.message.x, c.radio);
        EXPECT_EQ(rig.message.y, c.image);
        EXPECT_FALSE(rig.link.isOpen());
        const std::vector<uint8_t> memory = rig.radioMemory();
        ASSERT_EQ(memory.size(), size_t(kImageSize));
        EXPECT_NE(memory[0x1D00], 0x42);
        // Both radio rows are 7 or above, so 0x1F81 of the radio must still read '5'.
        EXPECT_EQ(memory[0x1F80 + 1], c.radioRow < 7 ? '4' : '5');
    }
}

TEST(TransferSim, LineClosedMidReadFailsAndLeavesTheImage) {
    // The line closes during the read; the read fails and leaves the untouched image as it was.
    Rig rig({"--fault", "close-after=40"});
    CRadioData data;
    const Image untouched = data.image();
    EXPECT_EQ(rig.read(data), kProcFailed);
    EXPECT_EQ(rig.message.textId, 10008009u);
    EXPECT_EQ(data.image(), untouched);
    EXPECT_FALSE(rig.link.isOpen());
}

// A radio that stops answering among the blocks it is reading out (read
// frame 40 of 130, and the two requests that ask for it again), with the
// user's own image open: the read fails, the open image keeps every byte,
// and the radio is told to end.
TEST(TransferSim, RadioSilentMidReadFailsAndLeavesTheOpenImage) {
    const fs::path log = fs::temp_directory_path() / ("dlu_read_silent_" + std::to_string(::getpid()) + ".log");
    fs::remove(log);
    Rig rig({"--model", "3", "--fault", "drop-reply=40", "--fault", "drop-reply=41", "--fault", "drop-reply=42",
             "--log", log.string()});
    CRadioData data;
    ASSERT_TRUE(data.newImage(modelEntry(0).identity(0), 1, false));
    ASSERT_TRUE(setChannelItemText(data, kItemRxFrequency, 0, 0, "150.0125"));
    data.writeByte(0x1D40, 'U');
    const Image open = data.image();
    EXPECT_EQ(rig.read(data), kProcFailed);
    EXPECT_EQ(rig.message.textId, 10008009u);
    EXPECT_TRUE(data.image() == open);
    // A failed read also leaves the data's model row unchanged.
    EXPECT_EQ(data.modelEntryIndex(), 0);
    EXPECT_FALSE(rig.link.isOpen());
    rig.sim->stop();
    std::ifstream in(log);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // In the log, a read comes before the silence, no block is ever written, and the end command
    // follows the silence.
    const size_t silent = text.find("no answer (drop-reply fault)");
    ASSERT_NE(silent, std::string::npos) << text;
    EXPECT_NE(text.rfind("read 0x", silent), std::string::npos) << text;
    EXPECT_EQ(text.find("write 0x"), std::string::npos) << text;
    EXPECT_NE(text.find("end command", silent), std::string::npos) << text;
    fs::remove(log);
}

// A write that breaks off among the blocks: frame 100 is far inside the
// block loop (the write sends 484 frames). An acknowledgement that never
// comes fails the write and the radio, still listening, is told to end; a
// line that drops fails it the same way. Either way the port is closed.
TEST(TransferSim, WriteThatBreaksOffMidwayFailsAndEndsTheLink) {
    struct Case {
        const char* fault;
        bool radioHearsTheEnd;
    };
    // A dropped reply leaves the simulator listening, so it hears the end; a closed line leaves
    // nothing to hear it.
    for (const Case& c : {Case{"drop-reply=100", true}, Case{"close-after=100", false}}) {
        SCOPED_TRACE(c.fault);
        const fs::path log = fs::temp_directory_path() /
                             ("dlu_write_fail_" + std::to_string(::getpid()) + ".log");
        fs::remove(log);
        Rig rig({"--fault", c.fault, "--log", log.string()});
        CRadioData data;
        data.newImage(modelEntry(0).identity(0), 1, false);
        data.writeByte(0x1D40, 'U');
        const Image open = data.image();
        EXPECT_EQ(rig.write(data), kProcFailed);
        EXPECT_TRUE(data.image() == open);  // the open image keeps every byte
        EXPECT_EQ(rig.message.textId, 10008009u);
        EXPECT_EQ(rig.message.captionId, 10001029u);
        EXPECT_FALSE(rig.link.isOpen());
        // The progress never reaches the full 512 of 512 blocks.
        EXPECT_NE(rig.ui.lastText, tx(10001038) + " 512 / 512");
        rig.sim->stop();
        std::ifstream in(log);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        // The fault's own log line is found first, then an end command is looked for after it.
        const size_t failedFrame = text.find(c.radioHearsTheEnd ? "drop-reply" : "close-after");
        ASSERT_NE(failedFrame, std::string::npos) << text;
        EXPECT_EQ(text.find("end command", failedFrame) != std::string::npos, c.radioHearsTheEnd)
            << text;
        fs::remove(log);
    }
}

TEST(TransferSim, CancelEndsTheLinkAndLeavesTheImage) {
    const fs::path log = fs::temp_directory_path() / ("dlu_cancel_" + std::to_string(::getpid()) + ".log");
    fs::remove(log);
    Rig rig({"--log", log.string()});
    // Cancel is requested from the eleventh progress update on.
    rig.ui.cancelAfter = 10;
    CRadioData data;
    const Image untouched = data.image();
    EXPECT_EQ(rig.read(data), kProcStopped);
    EXPECT_EQ(data.image(), untouched);
    EXPECT_FALSE(rig.link.isOpen());
    // The progress stopped short of the whole image.
    EXPECT_LT(rig.ui.lastPosition, kImageSize);
    // The radio heard the end after the last block it was asked for.
    rig.sim->stop();
    std::ifstream in(log);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const size_t lastRead = text.rfind("read 0x");
    ASSERT_NE(lastRead, std::string::npos) << text;
    EXPECT_NE(text.find("end command", lastRead), std::string::npos) << text;
    fs::remove(log);
}

}  // namespace
}  // namespace dlu

namespace dlu {
namespace {

// The read-password step reads the two message lines first, so read
// request 5 is the image block at 0x0080 (the default image holds data
// there). One empty answer is asked for again; two are taken as 0xFF and
// reported. A region that never answers is reported with its range.
TEST(TransferSim, EmptyBlockIsAskedForOnceMoreAndReported) {
    struct Case {
        std::vector<std::string> faults;
        std::vector<int> empty;
        std::string range;
    };
    // bad-block=5 alone is mended by its repeat, request 6. With 5 and 6 both bad, block 0x0080 is
    // taken as 0xFF and reported as 0x0080-0x00BF. With 5 and 7, request 7 is the next block's
    // first try, and its repeat mends it. The empty-block offsets 0x0410 and 0x0450 fall in blocks
    // 0x0400 and 0x0440, which are joined into one range.
    const Case cases[] = {
        {{"--fault", "bad-block=5"}, {}, ""},
        {{"--fault", "bad-block=5", "--fault", "bad-block=6"}, {0x0080}, "0x0080-0x00BF"},
        {{"--fault", "bad-block=5", "--fault", "bad-block=7"}, {}, ""},
        {{"--fault", "empty-block=0x0410", "--fault", "empty-block=0x0450"},
         {0x0400, 0x0440},
         "0x0400-0x047F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faults.back());
        Rig rig(c.faults);
        CRadioData data;
        ASSERT_EQ(rig.read(data), kProcSuccess) << messageText(rig.message);
        EXPECT_EQ(rig.ui.lastText, tx(10001038) + " 128 / 128");
        EXPECT_EQ(rig.emptyBlocks, c.empty);
        EXPECT_TRUE(rig.ui.shown.empty());  // the dialog shows the warning after success
        const std::vector<uint8_t> memory = rig.radioMemory();
        ASSERT_EQ(memory.size(), size_t(kImageSize));
        // The radio does hold data at 0x0080, so an 0xFF there in the read image can only come
        // from the fill.
        ASSERT_NE(memory[0x0080], 0xFF);
        for (int i = 0; i < kImageSize; ++i) {
            bool empty = false;
            // A byte is in an empty block when it lies within 64 bytes of a listed start.
            for (int b : c.empty) empty = empty || (i >= b && i < b + 64);
            ASSERT_EQ(data.bytes()[i], empty ? 0xFF : memory[i]) << "offset " << i;
        }
        if (c.range.empty()) {
            EXPECT_TRUE(rig.emptyWarning.empty());
        } else {
            EXPECT_NE(rig.emptyWarning.literal.find(c.range), std::string::npos)
                << rig.emptyWarning.literal;
            EXPECT_NE(rig.emptyWarning.literal.find("0xFF"), std::string::npos);
        }
    }
}

// An old firmware and a 5-tone image with the LED auto reset on: the
// feature warning names the LED, and Cancel leaves the radio as it was.
// A version text with a letter after the number is a known version.
TEST(TransferSim, OldFirmwareWarnsOfTheFiveToneLed) {
    CRadioData data;
    ASSERT_TRUE(data.newImage(modelEntry(0).identity(3), 1, false));
    ASSERT_TRUE(data.setItem(6176, 1));
    data.writeByte(0x1D0C, 0x05);  // a marker the write carries
    fs::create_directories(fs::temp_directory_path() / "dlu_transfer");
    CRadioData radioData = data;
    // 0x1D0C is 0x05 in the data and 0x00 in the radio's file, so the dump shows whether the write
    // went through.
    radioData.writeByte(0x1D0C, 0x00);
    const std::string radio =
        imageFile(radioData, fs::temp_directory_path() / "dlu_transfer", "five_tone");
    struct Case {
        std::string version;
        int answer;
        bool warned;
        int result;
    };
    // V2.07.99 warns, and then Cancel stops while OK writes. V2.08.05A is read as a known version
    // that needs no warning, so the write goes on even with Cancel scripted.
    const Case cases[] = {{"V2.07.99", kAnswerCancel, true, kProcStopped},
                          {"V2.07.99", kAnswerOk, true, kProcSuccess},
                          {"V2.08.05A", kAnswerCancel, false, kProcSuccess}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version + (c.answer == kAnswerOk ? " OK" : " Cancel"));
        // --image starts the simulator with that file as its memory, and --firmware-version sets
        // the version text it reports.
        Rig rig({"--image", radio, "--firmware-version", c.version});
        rig.ui.answer = c.answer;
        EXPECT_EQ(rig.write(data), c.result) << messageText(rig.message);
        ASSERT_EQ(rig.ui.shown.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            const std::string& shown = rig.ui.shown[0];
            // The text starts with the feature-warning heading and carries the same fragment the
            // logic tests expect for flag e, but not text 10028068.
            EXPECT_EQ(shown.find(tx(10008046)), 0u) << shown;
            EXPECT_NE(shown.find(tx(10012085) + "\"" + tx(10028067) + "\""), std::string::npos)
                << shown;
            EXPECT_EQ(shown.find(tx(10028068)), std::string::npos) << shown;
        }
        EXPECT_FALSE(rig.link.isOpen());
        const std::vector<uint8_t> memory = rig.radioMemory();
        ASSERT_EQ(memory.size(), size_t(kImageSize));
        EXPECT_EQ(memory[0x1D0C], c.result == kProcSuccess ? 0x05 : 0x00);
    }
    fs::remove(radio);
}

// A version text without a number is not version 0: an M4 radio gets the
// warning of an unknown version (not the identity refusal), and OK writes.
TEST(TransferSim, UnreadableVersionWarnsAsUnknown) {
    // Each answer gets its own simulator and data.
    for (int answer : {kAnswerCancel, kAnswerOk}) {
        Rig rig({"--model", "4", "--firmware-version", "Vx.yy.zz"});
        CRadioData data;
        ASSERT_TRUE(data.newImage(modelEntry(4).identity(0), 1, false));
        // The test rests on the data being of radio type 7.
        ASSERT_EQ(data.radioType(), 7);
        rig.ui.answer = answer;
        EXPECT_EQ(rig.write(data), answer == kAnswerOk ? kProcSuccess : kProcStopped)
            << messageText(rig.message);
        ASSERT_FALSE(rig.ui.shown.empty());
        // The unreadable version text is quoted in the first message shown.
        EXPECT_NE(rig.ui.shown[0].find("\"Vx.yy.zz\""), std::string::npos) << rig.ui.shown[0];
        for (const std::string& shown : rig.ui.shown) EXPECT_NE(shown, tx(10008021));
        EXPECT_FALSE(rig.link.isOpen());
    }
}

}  // namespace
}  // namespace dlu
