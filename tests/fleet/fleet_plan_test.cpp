// Fleet plans: the table reading, counting on from the row above, and the
// refusals that keep a bad plan away from every radio.

#include <gtest/gtest.h>

#include <vector>

#include "exchange/csv_table.h"
#include "fleet/fleet_plan.h"
#include "i18n/english_texts.h"
#include "i18n/text_table.h"
#include "model/model_catalogue.h"
#include "model/own_texts.h"

namespace dlu {
namespace {

CRadioData templateImage(int signaling) {
    CRadioData d;
    // EXPECT rather than ASSERT, since gtest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_TRUE(d.newImage(modelEntry(0).identity(signaling), 1, false));
    return d;
}

TEST(CsvTableTest, ReadsWhatSpreadsheetsWrite) {
    struct Case {
        const char* name;
        std::string text;
        char separator;
        std::vector<CsvRow> rows;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"comma, LF", "a,b\n1,2\n", ',', {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"semicolon, CRLF, BOM", "\xEF\xBB\xBF" "a;b\r\n1;2,5\r\n", ';', {{"a", "b"}, {"1", "2,5"}}, {1, 2}},
        {"quotes", "\"a;x\",b\n\"say \"\"hi\"\"\",\"\"\n", ',', {{"a;x", "b"}, {"say \"hi\"", ""}}, {1, 2}},
        {"line break in quotes, blank lines", "a,b\n\n\"x\ny\",2\n\n3,4", ',',
         {{"a", "b"}, {"x\ny", "2"}, {"3", "4"}}, {1, 3, 6}},
        {"quoted separator decides nothing", "\"a,b\";c\n1;2\n", ';', {{"a,b", "c"}, {"1", "2"}}, {1, 2}},
        {"UTF-8 kept", "name\nK\xC3\xB6ln\n", ',', {{"name"}, {"K\xC3\xB6ln"}}, {1, 2}},
        {"heading after an empty line decides", "\n02;341\n", ';', {{"02", "341"}}, {2}},
        {"a quoted empty field is a row", "a\n\"\"\nb\n", ',', {{"a"}, {""}, {"b"}}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CsvError error;
        const std::optional<CsvTable> t = parseCsv(c.text, error);
        ASSERT_TRUE(t) << error.what;
        EXPECT_EQ(t->separator, c.separator);
        EXPECT_EQ(t->rows, c.rows);
        EXPECT_EQ(t->lines, c.lines);
    }
}

TEST(CsvTableTest, RefusesWhatNoSpreadsheetWrites) {
    const std::string notUtf8 = "the text is not UTF-8";
    const struct {
        std::string text;
        int line;
        std::string what;
    } cases[] = {
        {"a,b\n1,2,3\n", 2, "the heading has 2 fields, this row 3"},
        {"a,b\n1\n", 2, "the heading has 2 fields, this row 1"},
        {"a\nx\"y\n", 2, "a quote inside a field that does not begin with one"},
        {"a\n\"x\"y\n", 2, "text after the closing quote of a field"},
        {"a\n1\n\"open\n2\n", 3, "a quote that is never closed"},  // named at its row
        {"a\n\xC3\x28\n", 2, notUtf8},                                   // broken UTF-8
        {"a\nb\n\xC0\xAF\n", 3, notUtf8},                               // overlong form
        {"a\n\xED\xA0\x80\n", 2, notUtf8},                              // a surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CsvError error;
        EXPECT_FALSE(parseCsv(c.text, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.what, c.what);
    }
}

TEST(CsvTableTest, WrittenLinesReadBack) {
    const CsvRow fields = {"plain", "a,b", "say \"hi\"", "two\nlines", ""};
    CsvError error;
    // csvLine ends each line with CRLF and quotes fields holding a separator, a quote or a line
    // break; doubled quotes come back single.
    const auto t = parseCsv(csvLine({"1", "2", "3", "4", "5"}) + csvLine(fields), error);
    ASSERT_TRUE(t) << error.what;
    EXPECT_EQ(t->rows[1], fields);
    EXPECT_EQ(csvLine({"a,b", "c"}), "\"a,b\",c\r\n");
    // Either separator is quoted: the reader takes the heading's first one.
    EXPECT_EQ(csvLine({"a;b", "c"}), "\"a;b\",c\r\n");
    // An empty single field is quoted, so it reads back as a row instead of a skipped blank line.
    EXPECT_EQ(csvLine({""}), "\"\"\r\n");
    // Quoting keeps a byte order mark at the start of a field from being the first bytes of the
    // text, where the reader would drop it.
    EXPECT_EQ(csvLine({"\xEF\xBB\xBFzone", "c"}), "\"\xEF\xBB\xBFzone\",c\r\n");
    // The quoted semicolon is not taken as the separator, so the unquoted comma decides and the
    // heading keeps "a;b" whole.
    const auto heading = parseCsv(csvLine({"a;b", "c"}) + csvLine({"1", "2"}), error);
    ASSERT_TRUE(heading) << error.what;
    EXPECT_EQ(heading->rows[0], (CsvRow{"a;b", "c"}));
}

TEST(FleetPlanTest, CountingOnKeepsTheWidthOfTheNumber) {
    const struct {
        const char* above;
        int step;
        std::optional<std::string> next;
    } cases[] = {
        {"1001", 1, "1002"}, {"0099", 1, "0100"}, {"99", 1, "100"},     {"Unit 7", 3, "Unit 10"},
        {"A09", 2, "A11"},   {"12", 0, "12"},     {"1A", 1, std::nullopt}, {"", 1, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(countedOn(c.above, c.step), c.next) << c.above;
}

struct PlanCase {
    const char* name;
    int signaling;
    std::string csv;
    // Expected display text of each plan row, one string per plan column.
    std::vector<std::vector<std::string>> shown;  // per row, per column
};

TEST(FleetPlanTest, ReadsPlansAsSetEntersThem) {
    test::useEnglishTexts();
    // The heading "4609" picks an item by its code instead of its name. 7000 is shown as 4999, as
    // the item's own setter stores it. "+8" from "0002" gives "0010". An empty cell leaves the
    // template's value, here empty.
    const PlanCase cases[] = {
        {"fleet and ID counted on", 0, "own-fleet,own-id\n105,1001\n+0,+1\n+1,+1\n",
         {{"105", "1001"}, {"105", "1002"}, {"106", "1003"}}},
        {"codes, semicolons, a byte order mark", 0,
         "\xEF\xBB\xBF" "4609;message-line-1\n1001;\"Unit; one\"\n+1;Unit 2\n",
         {{"1001", "Unit; one"}, {"1002", "Unit 2"}}},
        {"counting on in a text", 0, "message-line-1\nCar 09\n+1\n", {{"Car 09"}, {"Car 10"}}},
        {"clamped like set", 0, "own-id\n7000\n", {{"4999"}}},
        {"an empty cell keeps the template", 0, "own-id,message-line-2\n1001,\n1002,Hello\n",
         {{"1001", ""}, {"1002", "Hello"}}},
        {"an entry of a repeated item", 0, "fleet-list-fleet:3\n101\n+1\n", {{"101"}, {"102"}}},
        {"MDC-1200 IDs", 2, "mdc-own-id\n0001\n+1\n+8\n", {{"0001"}, {"0002"}, {"0010"}}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CRadioData templ = templateImage(c.signaling);
        Message why;
        const std::optional<FleetPlan> plan = readFleetPlan(c.csv, templ, why);
        ASSERT_TRUE(plan) << messageText(why);
        EXPECT_EQ(plan->shown, c.shown);
        // The job's image of each row shows what the check saw.
        for (int r = 0; r < plan->rowCount(); ++r) {
            const CRadioData image = planRowImage(*plan, r, templ);
            for (size_t col = 0; col < plan->columns.size(); ++col)
                EXPECT_EQ(image.getItem(plan->columns[col].def->code, plan->columns[col].index).text,
                          c.shown[r][col]);
        }
    }
}

TEST(FleetPlanTest, RowValuesForTheReportLeaveOutTemplateCells) {
    const CRadioData templ = templateImage(0);
    Message why;
    const auto plan = readFleetPlan("own-id,message-line-1\n1001,\n+1,Car 2\n", templ, why);
    ASSERT_TRUE(plan);
    // Row 0's empty message cell keeps the template value and is left out of the report text.
    EXPECT_EQ(plan->valuesText(0), "own-id=1001");
    EXPECT_EQ(plan->valuesText(1), "own-id=1002 message-line-1=Car 2");
}

TEST(FleetPlanTest, RefusesTheWholePlanNamingRowAndColumn) {
    test::useEnglishTexts();
    const struct {
        const char* name;
        int signaling;
        std::string csv;
        uint32_t text;
        std::string row, column;
        std::string detailHas;
    } cases[] = {
        {"same ID twice", 0, "own-id\n1001\n1002\n1001\n", kOwnFleetPlanSameId, "2", "own-id", "row 0"},
        {"clamped into a duplicate", 0, "own-id\n4998\n+1\n+1\n", kOwnFleetPlanSameId, "2", "own-id", "row 1"},
        {"same fleet and ID from two columns", 0, "own-fleet,own-id\n105,1001\n106,1001\n105,1001\n",
         kOwnFleetPlanSameId, "2", "own-id", "row 0"},
        {"duplicate MDC-1200 ID", 2, "mdc-own-id\n00A1\n00a1\n", kOwnFleetPlanSameId, "1", "mdc-own-id",
         "row 0"},
        {"value the item refuses", 0, "own-fleet,own-id\n105,1001\n105,12x\n", kOwnFleetPlanCell, "1",
         "own-id", "12x"},
        {"counting on from nothing", 0, "own-id\n+1\n", kOwnFleetPlanNoRowAbove, "0", "own-id", ""},
        {"counting on from no number", 0, "message-line-1\nCar\n+1\n", kOwnFleetPlanNoNumberAbove, "1",
         "message-line-1", ""},
        {"unknown column", 0, "own-id,colour\n1001,red\n", kOwnFleetPlanColumn, "", "colour", "colour"},
        {"repeated item without entry", 0, "fleet-list-fleet\n101\n", kOwnFleetPlanColumn, "",
         "fleet-list-fleet", "ITEM:INDEX"},
        {"item of another signaling", 0, "mdc-own-id\n0001\n", kOwnFleetPlanColumn, "", "mdc-own-id", "no such"},
        {"entry past the end", 0, "fleet-list-fleet:999\n101\n", kOwnFleetPlanColumn, "",
         "fleet-list-fleet:999", "no index"},
        {"no radios", 0, "own-id\n", kOwnFleetPlanEmpty, "", "", ""},
        {"broken table", 0, "own-id\n1001,1\n", kOwnFleetPlanUnreadable, "2", "", "fields"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Message why;
        EXPECT_FALSE(readFleetPlan(c.csv, templateImage(c.signaling), why));
        const std::string text = messageText(why);
        // The cell messages carry the reason as their detail.
        if (c.text == kOwnFleetPlanSameId || c.text == kOwnFleetPlanNoRowAbove ||
            c.text == kOwnFleetPlanNoNumberAbove) {
            EXPECT_EQ(why.textId, kOwnFleetPlanCell);
            EXPECT_NE(why.detail.find(c.text == kOwnFleetPlanSameId ? "same unit ID" : "above"),
                      std::string::npos)
                << why.detail;
        } else {
            EXPECT_EQ(why.textId, c.text);
        }
        if (!c.row.empty()) {
            EXPECT_EQ(why.x, c.row);
        }
        // The column is always checked; the plan-level refusals (no radios, broken table) expect
        // an empty one.
        EXPECT_EQ(why.y, c.column);
        EXPECT_NE(text.find(c.detailHas), std::string::npos) << text;
    }
}

TEST(FleetPlanTest, GeneratedRangeIsAPlanOfItsOwn) {
    const CRadioData templ = templateImage(0);
    Message why;
    // rangePlan writes CSV text for one column, starting at a value and running for a count of
    // rows, and it is read like any other plan.
    const auto plan = readFleetPlan(rangePlan("own-id", "1001", 3), templ, why);
    ASSERT_TRUE(plan) << messageText(why);
    EXPECT_EQ(plan->shown, (std::vector<std::vector<std::string>>{{"1001"}, {"1002"}, {"1003"}}));
}

}  // namespace
}  // namespace dlu
