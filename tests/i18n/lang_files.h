/*
 * Builds language-file text for tests and gives each test its own empty temporary folder. A file
 * is four header lines (language name, display name, main and advanced help file names) followed
 * by key and text line pairs. completeFile writes every expected ID in expectedTextIds order, each
 * text reading "<tag> <id>", so a test can tell which file a text came from.
 */
#pragma once
// Language files for tests, written into a fresh temporary folder.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "i18n/expected_texts.h"

namespace dlu::test {

inline std::string key(int32_t id) {
    char buf[16];
    // The ID is zero-padded to eight digits, so 10001001 gives "^#10001001" and 1001 gives
    // "^#00001001".
    std::snprintf(buf, sizeof buf, "^#%08d", static_cast<int>(id));
    return buf;
}

inline std::string header(const std::string& language, const std::string& display) {
    return language + "\n" + display + "\nmain.chm\nadvanced.chm\n";
}

// Every expected entry in reading order, each text "<tag> <id>".
inline std::string completeEntries(const std::string& tag) {
    std::string out;
    for (int32_t id : expectedTextIds())
        out += key(id) + "\n" + tag + " " + std::to_string(id) + "\n";
    return out;
}

inline std::string completeFile(const std::string& language, const std::string& display) {
    return header(language, display) + completeEntries(language);
}

class TempDir : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised test names contain '/', which is replaced so the name stays a single path
        // component.
        std::string name = std::string("dlu_i18n_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / name;
        // Removing first clears anything an aborted earlier run left behind, so every test starts
        // empty.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path write(const std::string& name, const std::string& content,
                                const std::filesystem::path& sub = {}) const {
        std::filesystem::path folder = sub.empty() ? dir_ : dir_ / sub;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << content;
        return folder / name;
    }

    std::filesystem::path dir_;
};

}  // namespace dlu::test
