#pragma once
// The shipped English language file as the program's texts, loaded once per
// test program and installed again by each test that needs it.

#include <gtest/gtest.h>

#include "i18n/text_table.h"
#include "test_paths.h"

namespace dlu::test {

inline void useEnglishTexts() {
    static CTextTable table = [] {
        CTextTable t;
        t.setProgramDirectory(binDir());
        EXPECT_EQ(t.switchLanguage("English"), kTextsLoaded);
        return t;
    }();
    table.installAsProgramTexts();
}

}  // namespace dlu::test
