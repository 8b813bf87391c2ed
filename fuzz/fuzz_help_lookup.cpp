// The help lookup: the help file names a language file gives (its third and
// fourth lines) and the help context of a command. Whatever the names hold,
// the file opened is a plain file in the language file's folder or none,
// and every context maps to one of the help files or to nothing.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "i18n/menu_texts.h"
#include "i18n/text_table.h"

namespace {

using namespace dlu;
namespace fs = std::filesystem;

void checkName(std::string_view name) {
    static const fs::path folder = "/opt/dlu310r/share";
    const fs::path path = helpFilePath(folder, name);
    if (path.empty()) return;
    // Exactly one more element, named as the file said, inside the folder.
    FUZZ_CHECK(path.parent_path() == folder);
    FUZZ_CHECK(path.filename().string() == name);
    FUZZ_CHECK(path.lexically_normal() == path);
    FUZZ_CHECK(path.lexically_relative(folder) == fs::path(std::string(name)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // A context number, then the two lines as a language file gives them.
    int32_t context = 0;
    if (size >= sizeof context) {
        std::memcpy(&context, bytes, sizeof context);
        bytes += sizeof context;
        size -= sizeof context;
    }
    const HelpFile file = helpFileForContext(context);
    FUZZ_CHECK(file == HelpFile::None || file == HelpFile::Main || file == HelpFile::Advanced);

    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const size_t end = text.find('\n');
    std::string_view main = text.substr(0, end);
    std::string_view advanced = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // The language file reader drops a carriage return before the line feed.
    if (!main.empty() && main.back() == '\r') main.remove_suffix(1);
    checkName(main);
    checkName(advanced);
    return 0;
}
