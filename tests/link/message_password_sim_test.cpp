// The message write and message code procedures end to end over a
// pseudo-terminal against the simulated radio, on a counting clock.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "link/message_password.h"
#include "model/model_catalogue.h"
#include "platform/qt_serial_port.h"
#include "counting_clock.h"
#include "sim_process.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A radio of model row 0 with both password lines full of 'q', so that the
// fill bytes of a shorter line show in its memory afterwards.
struct Radio {
    // Builds the radio for one test. It writes a fresh image of model `row` with both 32-byte
    // lines at 0x1D80..0x1DBF set to 'q', then starts the simulator on that image with a dump path
    // and attaches the link and a trace file to it. `data`, the program's own image, always uses
    // model row 0, so a `row` other than 0 gives a radio of a different model than the image.
    explicit Radio(std::vector<std::string> args, int row = 0)
        : dir(fs::temp_directory_path() / "dlu_message_code") {
        fs::create_directories(dir);
        // The process id plus a static counter gives every Radio its own dump, trace and image
        // files, both within one run and across test processes running side by side.
        const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(++serial);
        dump = (dir / ("dump_" + tag + ".bin")).string();
        trace = (dir / ("trace_" + tag + ".txt")).string();
        CRadioData radio;
        radio.newImage(modelEntry(row).identity(0), 1, false);
        // Two 32-byte lines end exactly at 0x1DC0, where the six-byte code begins, so the 'q' fill
        // never touches the code.
        for (int a = 0x1D80; a < 0x1DC0; ++a) radio.writeByte(a, 'q');
        image = (dir / ("image_" + tag + ".bin")).string();
        // The simulator loads this file through --image; exactly kImageSize bytes are written.
        std::ofstream(image, std::ios::binary)
            .write(reinterpret_cast<const char*>(radio.bytes().data()), kImageSize);
        // The caller's arguments come first, followed by the fixed ones every radio needs.
        args.insert(args.end(), {"--image", image, "--fast", "--dump", dump});
        sim = std::make_unique<test::SimProcess>(args);
        link.setPortName(sim->path());
        link.setTraceFile(trace);
        // Row 0 no matter what `row` is: the procedures compare the radio against this image.
        data.newImage(modelEntry(0).identity(0), 1, false);
    }
    // Detaches the trace file from the link before the three files are removed; the directory
    // itself stays.
    ~Radio() {
        link.setTraceFile({});
        for (const std::string& f : {dump, trace, image}) fs::remove(f);
    }
    // Stops the simulator first and then reads its dump, so the radio is gone after this call and
    // only one read per Radio makes sense. A dump of the wrong size yields an empty vector, which
    // makes the caller's comparison fail instead of slicing out of range. memory(0x1D80, 64)
    // returns both lines.
    Bytes memory(int from, int count) {
        sim->stop();
        std::ifstream in(dump, std::ios::binary);
        const Bytes all{std::istreambuf_iterator<char>(in), {}};
        if (all.size() != size_t(kImageSize)) return {};
        return Bytes(all.begin() + from, all.begin() + from + count);
    }
    // The plain bytes of every transmission after the identification.
    std::vector<Bytes> sent() {
        // Detaching first means no further traffic gets into the trace. Only rows with both " TX "
        // and " = " become frames, so received bytes and other rows are skipped.
        link.setTraceFile({});
        std::ifstream in(trace);
        std::vector<Bytes> frames;
        for (std::string row; std::getline(in, row);) {
            const size_t tx = row.find(" TX "), plain = row.find(" = ");
            if (tx == std::string::npos || plain == std::string::npos) continue;
            std::istringstream bytes(row.substr(plain + 3));
            Bytes frame;
            // std::hex stays set on the stream, so every whitespace-separated token is read as
            // hex, and the loop ends at the first token that is not hex.
            for (unsigned b; bytes >> std::hex >> b;) frame.push_back(static_cast<uint8_t>(b));
            frames.push_back(frame);
        }
        return frames;
    }

    // Shared by every Radio, so each construction gets the next tag.
    static inline int serial = 0;
    fs::path dir;
    std::string dump, trace, image;
    std::unique_ptr<test::SimProcess> sim;
    QtSerialPort device;
    test::CountingClock clock;
    // Members are initialised in declaration order, so `device` and `clock` have to stay declared
    // above the link that holds references to them.
    CRadioLink link{device, clock};
    CRadioData data;
};

// Pads to the 32-byte line with 0xFF: "HELLO" becomes five characters and 27 bytes 0xFF. Longer
// text would be cut at 32.
Bytes line(const std::string& text) {
    Bytes b(text.begin(), text.end());
    b.resize(32, 0xFF);
    return b;
}

// Pads to the six-byte code: "1234" becomes '1' '2' '3' '4' 0xFF 0xFF, and "" becomes six 0xFF.
Bytes code(const std::string& text) {
    Bytes b(text.begin(), text.end());
    b.resize(6, 0xFF);
    return b;
}

// Matches whole frames only, so a frame that merely starts with these bytes does not count.
bool frameSent(const std::vector<Bytes>& sent, const Bytes& frame) {
    return std::find(sent.begin(), sent.end(), frame) != sent.end();
}

TEST(MessageCodeBytes, CharactersInTheCodePageThenFill) {
    struct Case {
        std::string text;
        std::optional<Bytes> bytes;
    };
    const Case cases[] = {
        {"", Bytes(6, 0xFF)},
        {"1234", Bytes{'1', '2', '3', '4', 0xFF, 0xFF}},
        {"123456", Bytes{'1', '2', '3', '4', '5', '6'}},
        {"1234567", std::nullopt},
        {"\xC3\xA9" "1", Bytes{0xE9, '1', 0xFF, 0xFF, 0xFF, 0xFF}},  // e acute is one byte
        {"\xE6\x97\xA5", std::nullopt},                               // no byte in the code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The input is UTF-8. The two-byte e acute maps to the single byte 0xE9, so "é1" uses two
        // of the six places. More than six characters, or a character with no byte, gives nullopt.
        const std::optional<SecurityCode> got = messageCodeBytes(c.text);
        // Presence has to agree before any bytes are compared.
        ASSERT_EQ(got.has_value(), c.bytes.has_value());
        if (got) {
            EXPECT_EQ(Bytes(got->begin(), got->end()), *c.bytes);
        }
    }
}

// With no --message-code, open() writes both lines at once and returns with close set, the link
// already shut. The second line is exactly 32 'Z', so no fill byte follows it.
TEST(MessageWriteSim, ARadioWithoutCodeTakesBothLinesWithoutAsking) {
    Radio r({});
    ASSERT_TRUE(r.sim->running());
    CMessageWrite write(r.link, r.data, "HELLO", std::string(32, 'Z'));
    const MessageOutcome opened = write.open();
    EXPECT_TRUE(opened.close);
    EXPECT_EQ(opened.message.textId, 10008066u);
    EXPECT_EQ(opened.message.captionId, 10016002u);
    EXPECT_EQ(opened.message.style & kMsgIconMask, unsigned(kMsgIconInfo));
    EXPECT_FALSE(r.link.isOpen());
    // The frame of a 5-character line: header, the characters, 27 bytes 0xFF.
    Bytes frame{0x57, 0x1D, 0x80, 0x20};
    const Bytes l1 = line("HELLO");
    frame.insert(frame.end(), l1.begin(), l1.end());
    EXPECT_TRUE(frameSent(r.sent(), frame));
    // The dump shows the first line with its fill followed by 32 'Z', which replaced all of the
    // 'q' bytes.
    EXPECT_EQ(r.memory(0x1D80, 64), [] {
        Bytes both = line("HELLO");
        const Bytes second(32, 'Z');
        both.insert(both.end(), second.begin(), second.end());
        return both;
    }());
}

// When the radio holds a code, open() comes back with an empty message and close false, and it
// leaves the link open. ok() then proves the code and writes both lines.
TEST(MessageWriteSim, TheRightCodeIsProvedThenBothLinesGo) {
    Radio r({"--message-code", "1234"});
    CMessageWrite write(r.link, r.data, "ONE", "TWO");
    const MessageOutcome opened = write.open();
    ASSERT_FALSE(opened.close) << messageText(opened.message);
    EXPECT_TRUE(opened.message.empty());
    EXPECT_TRUE(r.link.isOpen());  // the dialog holds the link while it asks

    const MessageOutcome done = write.ok("1234");
    EXPECT_TRUE(done.close);
    EXPECT_EQ(done.message.textId, 10008066u);
    EXPECT_EQ(done.message.captionId, 10040004u);
    EXPECT_FALSE(r.link.isOpen());
    // 0x2D, the four characters and two 0xFF, the same six again, then the lines.
    Bytes prove{0x2D};
    // The proof frame is 13 bytes: 0x2D followed by the same six code bytes twice, the shape
    // changeSecurityCode sends with old and new equal.
    for (int i = 0; i < 2; ++i) {
        const Bytes c = code("1234");
        prove.insert(prove.end(), c.begin(), c.end());
    }
    const std::vector<Bytes> sent = r.sent();
    const auto proved = std::find(sent.begin(), sent.end(), prove);
    ASSERT_NE(proved, sent.end());
    // At least the two line frames must follow the proof, directly after it and in order: 0x1D80
    // first, then 0x1DA0.
    ASSERT_GE(sent.end() - proved, 3);
    EXPECT_EQ(Bytes((proved + 1)->begin(), (proved + 1)->begin() + 4), (Bytes{0x57, 0x1D, 0x80, 0x20}));
    EXPECT_EQ(Bytes((proved + 2)->begin(), (proved + 2)->begin() + 4), (Bytes{0x57, 0x1D, 0xA0, 0x20}));
    // The 70 bytes cover both lines and the code at 0x1DC0, which proving must leave as it was.
    const Bytes memory = r.memory(0x1D80, 70);
    EXPECT_EQ(Bytes(memory.begin(), memory.begin() + 32), line("ONE"));
    EXPECT_EQ(Bytes(memory.begin() + 32, memory.begin() + 64), line("TWO"));
    EXPECT_EQ(Bytes(memory.begin() + 64, memory.end()), code("1234"));
}

// Refusals and link failures both count; a refusal that follows two failed
// attempts of any kind closes the dialog, link failures alone never do.
TEST(MessageWriteSim, FailureCountingRules) {
    struct Case {
        const char* name;
        std::vector<std::string> faults;
        std::vector<std::string> typed;
        std::vector<uint32_t> shown;
        bool closed, written;
    };
    const Case cases[] = {
        {"three refusals", {}, {"1111", "2222", "3333"}, {10008067, 10008067, 10008067}, true, false},
        {"right code at the third try", {}, {"1111", "2222", "1234"}, {10008067, 10008067, 10008066}, true, true},
        // The radio proves the code but leaves the second line frame unanswered.
        {"second frame lost, then two refusals", {"--fault", "drop-reply=2"}, {"1234", "1111", "2222"},
         {10008009, 10008067, 10008067}, true, false},
        {"second frame lost, then the code again", {"--fault", "drop-reply=2"}, {"1234", "1234"},
         {10008009, 10008066}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each fault goes in as the pair "--fault" and its value, after the held code.
        std::vector<std::string> args{"--message-code", "1234"};
        args.insert(args.end(), c.faults.begin(), c.faults.end());
        Radio r(args);
        CMessageWrite write(r.link, r.data, "NEW", "LINES");
        ASSERT_FALSE(write.open().close);
        std::vector<uint32_t> shown;
        bool closed = false;
        for (const std::string& typed : c.typed) {
            // A closed dialog must never be offered another code, so the case list must not
            // outlast it.
            ASSERT_FALSE(closed) << "typed after the dialog closed";
            const MessageOutcome o = write.ok(typed);
            shown.push_back(o.message.textId);
            closed = o.close;
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(closed, c.closed);
        EXPECT_FALSE(r.link.isOpen());
        // The second line at 0x1DA0 tells whether a write got through. In the lost-frame cases it
        // is checked after the line frame went unanswered.
        EXPECT_EQ(r.memory(0x1DA0, 32) == line("LINES"), c.written);
    }
}

// After the simulator is stopped, each ok() is a link failure. The count reaches 3 but close stays
// false, so only cancel() ends the dialog, and it must leave the link closed.
TEST(MessageWriteSim, LinkFailuresAloneNeverClose) {
    Radio r({"--message-code", "1234"});
    CMessageWrite write(r.link, r.data, "A", "B");
    ASSERT_FALSE(write.open().close);
    r.sim->stop();  // the cable is pulled
    for (int attempt = 0; attempt < 3; ++attempt) {
        const MessageOutcome o = write.ok("1234");
        EXPECT_EQ(o.message.textId, 10008009u);
        EXPECT_FALSE(o.close);
    }
    EXPECT_EQ(write.failures(), 3);
    write.cancel();
    EXPECT_FALSE(r.link.isOpen());
}

TEST(MessageWriteSim, NoRadioOrAnotherRadioClosesWithoutAsking) {
    {
        Radio r({});
        // Replacing the simulator's port with one that does not exist makes the open fail before
        // any byte is exchanged.
        r.link.setPortName("/dev/dlu-no-such-port");
        CMessageWrite write(r.link, r.data, "A", "B");
        const MessageOutcome o = write.open();
        EXPECT_TRUE(o.close);
        EXPECT_EQ(o.message.textId, 10008009u);
        EXPECT_FALSE(o.message.detail.empty());  // why the port would not open
    }
    {
        // A test radio ("E4076") is refused in identity mode 0.
        Radio r({"--identity", "E4076"});
        // Each block destroys its Radio at the closing brace, so the two radios never overlap.
        CMessageWrite write(r.link, r.data, "A", "B");
        const MessageOutcome o = write.open();
        EXPECT_EQ(o.message.textId, 10008021u);
        EXPECT_TRUE(o.close);
        EXPECT_FALSE(r.link.isOpen());
    }
}

TEST(MessageCodeSim, OpeningTellsOnlyWhetherTheRadioHoldsACode) {
    // Runs once with no code held and once with "4321", so both answers of open() are checked.
    for (const std::string held : {"", "4321"}) {
        SCOPED_TRACE(held);
        Radio r(held.empty() ? std::vector<std::string>{} : std::vector<std::string>{"--message-code", held});
        CMessageCode dialog(r.link, r.data);
        const MessageOutcome o = dialog.open();
        EXPECT_FALSE(o.close);
        EXPECT_EQ(o.message.textId, held.empty() ? 10008083u : 10008068u);
        EXPECT_EQ(o.message.captionId, 10040004u);
        EXPECT_EQ(dialog.radioHoldsCode(), !held.empty());
        EXPECT_FALSE(r.link.isOpen());
        // The read request for the six bytes at 0x1DC0, and no change sent.
        const std::vector<Bytes> sent = r.sent();
        // 0x52, address 0x1DC0, length 6: opening only reads the code.
        EXPECT_TRUE(frameSent(sent, (Bytes{0x52, 0x1D, 0xC0, 0x06})));
        // 0x2D starts both the proof and the change, so no frame may begin with it here.
        for (const Bytes& f : sent) EXPECT_NE(f.front(), 0x2D);
    }
}

TEST(MessageCodeSim, ChangingTheCode) {
    struct Case {
        const char* name;
        std::string held;
        std::vector<std::array<std::string, 3>> writes;  // old, new, confirmation
        std::vector<uint32_t> shown;
        bool closed;
        Bytes codeAfter;
    };
    // In "confirmation differs", the mismatch is refused without counting, so the later wrong old
    // codes are failures one and two and the fourth write still succeeds. "remove it" leaves six
    // 0xFF.
    const Case cases[] = {
        {"set a first code", "", {{"", "98", "98"}}, {10008065}, true, code("98")},
        {"change it", "1234", {{"1234", "567890", "567890"}}, {10008065}, true, code("567890")},
        {"remove it", "1234", {{"1234", "", ""}}, {10008065}, true, code("")},
        // A confirmation that differs is refused before anything is sent and
        // does not count as a failure.
        {"confirmation differs", "1234",
         {{"1234", "5555", "5556"}, {"1111", "5555", "5555"}, {"2222", "5555", "5555"}, {"1234", "5555", "5555"}},
         {10008064, 10008063, 10008063, 10008065}, true, code("5555")},
        {"closes after the third failed write", "1234",
         {{"1111", "5", "5"}, {"2222", "5", "5"}, {"3333", "5", "5"}}, {10008063, 10008063, 10008063}, true,
         code("1234")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Radio r(c.held.empty() ? std::vector<std::string>{} : std::vector<std::string>{"--message-code", c.held});
        CMessageCode dialog(r.link, r.data);
        ASSERT_FALSE(dialog.open().close);
        std::vector<uint32_t> shown;
        bool closed = false;
        // Each entry is one press of the write button; every outcome's text id is collected in
        // order.
        for (const auto& [oldCode, newCode, confirmation] : c.writes) {
            ASSERT_FALSE(closed) << "written after the dialog closed";
            const MessageOutcome o = dialog.write(oldCode, newCode, confirmation);
            shown.push_back(o.message.textId);
            // The confirmationDiffers flag must be set exactly when the mismatch text is shown.
            EXPECT_EQ(o.confirmationDiffers, o.message.textId == 10008064u);
            closed = o.close;
            // Success, refusal or mismatch, the link is closed after every write.
            EXPECT_FALSE(r.link.isOpen());
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(r.memory(0x1DC0, 6), c.codeAfter);
    }
}

TEST(MessageCodeSim, TheCodeChangesOnlyOnARadioOfTheImagesModel) {
    // Opening accepts any supported radio; the change wants the image's own.
    Radio r({"--message-code", "1234"}, 3);
    CMessageCode dialog(r.link, r.data);
    ASSERT_FALSE(dialog.open().close);
    const MessageOutcome o = dialog.write("1234", "9", "9");
    EXPECT_EQ(o.message.textId, 10008021u);
    EXPECT_FALSE(o.close);
    EXPECT_EQ(r.memory(0x1DC0, 6), code("1234"));
}

}  // namespace
}  // namespace dlu
