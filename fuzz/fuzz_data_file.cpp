// Data files (".dat", stamped or not) and the Open preview: whatever the
// file holds, a refused file leaves the image as it was, and a file that
// loads is written back to a file that loads into the very same image.

#include <algorithm>
#include <cstdint>

#include "app/data_file.h"
#include "fuzz_support.h"

namespace {

using namespace dlu;

// Accepts or refuses every password, and remembers the digits it was asked
// to compare with.
class ScriptedPrompt : public DataFilePasswordPrompt {
  public:
    explicit ScriptedPrompt(Result answer) : answer_(answer) {}
    Result askDataFilePassword(const std::string& expected, const std::string& /*fileName*/) override {
        asked = expected;
        return answer_;
    }
    std::string asked;

  private:
    Result answer_;
};

bool sameBytes(const CRadioData& a, const CRadioData& b) {
    return std::ranges::equal(a.bytes(), b.bytes());
}

void checkDataFile(const CRadioData& start, fuzz::MemoryFileSystem& fs) {
    // Refused at the password: nothing reaches the image.
    {
        CRadioData image = start;
        ScriptedPrompt refuse(DataFilePasswordPrompt::kRefused);
        CFileInfo info(image, fs);
        info.setPasswordPrompt(&refuse);
        const int result = info.openFile("/in.dat");
        FUZZ_CHECK(result != kReadLoaded || refuse.asked.empty());
        if (result != kReadLoaded) FUZZ_CHECK(sameBytes(image, start));
    }
    CRadioData image = start;
    ScriptedPrompt accept(DataFilePasswordPrompt::kAccepted);
    CFileInfo info(image, fs);
    info.setPasswordPrompt(&accept);
    const int result = info.openFile("/in.dat");
    if (result != kReadLoaded) {
        FUZZ_CHECK(sameBytes(image, start));
        FUZZ_CHECK(info.fileName().empty());  // the previous name is back
        return;
    }
    FUZZ_CHECK(info.fullPath() == "/in.dat");
    // Written back, stamped with the digits it asked for (when it had any),
    // it loads into the same image.
    if (!accept.asked.empty()) FUZZ_CHECK(info.setDataFilePassword(accept.asked));
    FUZZ_CHECK(info.saveAs("/again.dat"));
    CRadioData reread = start;
    ScriptedPrompt again(DataFilePasswordPrompt::kAccepted);
    CFileInfo second(reread, fs);
    second.setPasswordPrompt(&again);
    FUZZ_CHECK(second.openFile("/again.dat") == kReadLoaded);
    FUZZ_CHECK(again.asked == accept.asked);
    FUZZ_CHECK(sameBytes(reread, image));
}

void checkPreview(const CRadioData& start, fuzz::MemoryFileSystem& fs) {
    CRadioData image = start;
    CFileInfo info(image, fs);
    const MessagePreview preview = info.peekMessageTexts("/in.dat");
    FUZZ_CHECK(preview.line1.size() <= 32 && preview.line2.size() <= 32);
    FUZZ_CHECK(preview.ok || (preview.line1.empty() && preview.line2.empty()));
    FUZZ_CHECK(sameBytes(image, start));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzz::useEnglishTexts();
    static const CRadioData small = fuzz::defaultImage(fuzz::kSmallModelRow);
    fuzz::MemoryFileSystem fs;
    fs.files["/in.dat"].assign(bytes, bytes + size);
    checkDataFile(small, fs);
    checkPreview(small, fs);
    return 0;
}
