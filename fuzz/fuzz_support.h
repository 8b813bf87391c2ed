#pragma once
// What the fuzz targets share: in-memory files, a check that stops the run
// on a broken promise, and the images the targets start from.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/text_files.h"
#include "model/radio_data.h"
#include "system/file_system.h"

// Not an assert: it must hold in every build the fuzzer runs.
#define FUZZ_CHECK(cond)                                                            \
    do {                                                                            \
        if (!(cond)) {                                                              \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                           \
        }                                                                           \
    } while (0)

namespace dlu::fuzz {

// Data files kept in memory, by path.
class MemoryFileSystem final : public FileSystem {
  public:
    std::map<std::string, std::vector<uint8_t>> files;

    bool exists(const std::string& path) const override { return files.count(path) != 0; }
    bool isRegularFile(const std::string& path) const override { return exists(path); }
    int readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out) const override {
        auto it = files.find(path);
        if (it == files.end()) return ENOENT;
        out.assign(it->second.begin(),
                   it->second.begin() + static_cast<long>(std::min(maxBytes, it->second.size())));
        return 0;
    }
    int freeSpaceKb(const std::string&, uint64_t& kb) const override {
        kb = 1 << 20;
        return 0;
    }
    int replaceFile(const std::string& path, std::span<const uint8_t> bytes) override {
        files[path].assign(bytes.begin(), bytes.end());
        return 0;
    }
};

// Export and import files kept in memory, by path.
class MemoryTextFiles final : public TextFiles {
  public:
    std::map<std::string, std::string> files;

    int readFile(const std::string& path, size_t maxBytes, std::string& out) const override {
        auto it = files.find(path);
        if (it == files.end()) return ENOENT;
        if (it->second.size() > maxBytes) return EFBIG;
        out = it->second;
        return 0;
    }
    int replaceFile(const std::string& path, std::string_view text) override {
        files[path] = std::string(text);
        return 0;
    }
};

// Model rows of the seeds and targets: a small and a large variant.
constexpr int kSmallModelRow = 0;
constexpr int kLargeModelRow = 4;

// A new image with the defaults of a model row, marked saved.
CRadioData defaultImage(int row);

// Loads the shipped English texts once and makes them the program's texts.
void useEnglishTexts();

// Folder of the shipped language files (the source tree's data/).
std::string dataDir();

// Language file lines: "\n" and tab written as the loader reads them back.
std::string escapeLanguageText(std::string_view text);

}  // namespace dlu::fuzz
