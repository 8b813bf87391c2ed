// Exchange files (".itm"): the import's file check, the import itself and
// the field splitting. A refused file leaves the document as it was; an
// imported image exports to a file that imports into the same channels and
// fleet list.

#include <algorithm>
#include <cstdint>
#include <string>

#include "exchange/channel_exchange.h"
#include "exchange/vcx_file.h"
#include "fuzz_support.h"

namespace {

using namespace dlu;

// Every field the splitter hands back is written by the writer's quoting so
// that the splitter reads the same field again.
void checkFields(std::string_view text) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        bool ok = false;
        const std::vector<std::string> fields = splitVcxFields(line, &ok);
        if (!ok) continue;
        std::string rebuilt = "$";
        for (const std::string& f : fields) rebuilt += "," + quoteVcxField(f);
        bool again = false;
        FUZZ_CHECK(splitVcxFields(rebuilt, &again) == fields);
        FUZZ_CHECK(again);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzz::useEnglishTexts();
    static const CRadioData models[2] = {fuzz::defaultImage(fuzz::kSmallModelRow),
                                         fuzz::defaultImage(fuzz::kLargeModelRow)};
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    checkFields(text);

    const CRadioData& start = models[size % 2];
    fuzz::MemoryTextFiles files;
    files.files["/in.itm"] = text;
    (void)checkImportCandidate("/in.itm", exportBandWord(start), "English", files);

    CRadioData document = start;
    const ImportResult imported = importChannels(document, "/in.itm", files);
    if (!imported.replaced) {
        FUZZ_CHECK(std::ranges::equal(document.bytes(), start.bytes()));
        return 0;
    }
    FUZZ_CHECK(exportChannels(document, "/out.itm", "English", files).ok);
    CRadioData again = start;
    const ImportResult reimported = importChannels(again, "/out.itm", files);
    FUZZ_CHECK(reimported.replaced);
    FUZZ_CHECK(reimported.rowsSkipped() == 0);
    // Records are taken in the order the rows come, so the bytes may differ;
    // the channels and the fleet list may not.
    FUZZ_CHECK(channelRows(again) == channelRows(document));
    FUZZ_CHECK(fleetRows(again) == fleetRows(document));
    return 0;
}
