// Spreadsheet rows on the clipboard taken apart into cells: tabs between
// cells, any line end between rows, and the quoting a sheet gives a cell
// that holds a tab, a line end or a quote.

#include "forms/cell_paste.h"

#include <gtest/gtest.h>

#include <string>

namespace dlu {
namespace {

using namespace std::string_literals;

TEST(SplitTabRows, CellsRowsAndQuoting) {
    struct Case {
        const char* what;
        std::string text;
        CellRows rows;
    };
    const Case cases[] = {
        {"nothing", "", {}},
        {"CR LF rows, the trailing line end adds no row", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"LF rows", "a\tb\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"CR-only rows (an old Mac sheet)", "a\tb\rc\td\r", {{"a", "b"}, {"c", "d"}}},
        {"mixed line ends", "a\nb\r\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"CR CR is two line ends: a blank row between", "a\r\rb", {{"a"}, {""}, {"b"}}},
        {"empty cells around tabs", "\ta\t\r\n\t\t", {{"", "a", ""}, {"", "", ""}}},
        {"a blank line is a row of one empty cell", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
        {"quoted tab and line ends stay in the cell", "\"x\ty\"\t\"one\ntwo\"\t\"three\r\nfour\"\r\nz",
         {{"x\ty", "one\ntwo", "three\r\nfour"}, {"z"}}},
        {"doubled quotes inside a quoted cell", "\"say \"\"hi\"\"\"\tend", {{"say \"hi\"", "end"}}},
        {"a quote inside a plain cell is text", "5\" disk\ta\"b\"", {{"5\" disk", "a\"b\""}}},
        {"text after a closing quote joins the cell", "\"ab\"cd\te", {{"abcd", "e"}}},
        {"an empty quoted cell", "\"\"\tx", {{"", "x"}}},
        // A cell that begins with a quote it never closes is copied by the
        // sheet as it is: the rest of the rows are not swallowed into it.
        {"a quote that never closes is text", "\"abc\tdef\nghi\tjkl\n", {{"\"abc", "def"}, {"ghi", "jkl"}}},
        {"a lone quote", "\"", {{"\""}}},
        {"an unclosed quote after a closed one", "\"a\"\t\"b\nc\n", {{"a", "\"b"}, {"c"}}},
        {"NUL bytes are ordinary characters", "a\0b\t\0\r\n"s, {{"a\0b"s, "\0"s}}},
        {"extra columns are kept for the grid to ignore", "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12",
         {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(splitTabRows(c.text), c.rows);
    }
}

// A clipboard of 10 MB: every row arrives, in order, and one quoted cell
// may hold megabytes of tabs and line ends.
TEST(SplitTabRows, TenMegabyteClipboard) {
    const std::string line = "150.01250\t155.02500\r\n";  // 21 bytes
    const size_t lines = 10 * 1024 * 1024 / line.size();
    std::string text;
    text.reserve(lines * line.size());
    for (size_t i = 0; i < lines; ++i) text += line;
    const CellRows rows = splitTabRows(text);
    ASSERT_EQ(rows.size(), lines);
    EXPECT_EQ(rows.front(), (std::vector<std::string>{"150.01250", "155.02500"}));
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"150.01250", "155.02500"}));

    const std::string inside = std::string(5 * 1024 * 1024, '\t') + std::string(5 * 1024 * 1024, '\n');
    const CellRows one = splitTabRows("\"" + inside + "\"\tlast\n");
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(one[0].size(), 2u);
    EXPECT_EQ(one[0][0].size(), inside.size());
    EXPECT_EQ(one[0][0], inside);
    EXPECT_EQ(one[0][1], "last");

    // Unclosed: the quote is text and the 10 MB of tabs and line ends are cells and rows.
    const CellRows open = splitTabRows("\"" + std::string(1024 * 1024, '\t') + "x\n" + std::string(3, '\n'));
    ASSERT_EQ(open.size(), 4u);
    EXPECT_EQ(open[0].size(), 1024u * 1024 + 1);
    EXPECT_EQ(open[0].front(), "\"");
    EXPECT_EQ(open[0].back(), "x");
    EXPECT_EQ(open[3], (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace dlu
