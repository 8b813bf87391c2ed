/*
 * Checks the list of expected text IDs: its size and both ends, that each ID occurs once, that it
 * ascends apart from a block of ten late entries, that IDs share the 100xxxxx form and skip groups
 * 22 and 34, and that chosen IDs are absent or present once.
 */
#include "i18n/expected_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace dlu {
namespace {

TEST(ExpectedTexts, HoldsEveryIdOnceInReadingOrder) {
    const std::vector<int32_t> ids = expectedTextIds();
    ASSERT_EQ(ids.size(), size_t(kExpectedTextCount));
    EXPECT_EQ(ids.size(), 1357u);
    EXPECT_EQ(ids.front(), 10001001);
    EXPECT_EQ(ids.back(), 10041006);
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size());

    // Ascending except for the late additions, which stand right after
    // 10033017 and before 10035001.
    const size_t late = std::find(ids.begin(), ids.end(), 10003056) - ids.begin();
    ASSERT_GT(late, 0u);
    ASSERT_LT(late + 10, ids.size());
    EXPECT_EQ(ids[late - 1], 10033017);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(ids[late + 1 + k], 10008060 + k);
    EXPECT_EQ(ids[late + 10], 10035001);
    // With the ten-entry block removed, the list must rise strictly; greater_equal finds the first
    // pair that doesn't.
    std::vector<int32_t> rest(ids.begin(), ids.begin() + late);
    rest.insert(rest.end(), ids.begin() + late + 10, ids.end());
    EXPECT_EQ(std::adjacent_find(rest.begin(), rest.end(), std::greater_equal<int32_t>()),
              rest.end());

    for (int32_t id : ids) {
        // The group is the thousands part modulo 100, so 10022005 gives 22.
        const int group = (id / 1000) % 100;
        EXPECT_NE(group, 22) << id;
        EXPECT_NE(group, 34) << id;
        EXPECT_EQ(id / 100000, 100) << id;
    }
}

TEST(ExpectedTexts, GapsStayGaps) {
    const std::vector<int32_t> ids = expectedTextIds();
    for (int32_t absent : {10001065, 10001067, 10008026, 10008051, 10010060, 10010080, 10012010,
                           10028047, 10028057, 10033001, 10036034, 10039015, 10039016}) {
        EXPECT_EQ(std::count(ids.begin(), ids.end(), absent), 0) << absent;
    }
    for (int32_t present : {10001064, 10001068, 10006125, 10028058, 10028209, 10036000, 10038000})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), present), 1) << present;
}

}  // namespace
}  // namespace dlu
