// The export file reader and writer: field splitting, value checks, the
// blank removal of header and data lines, statuses.

#include "exchange/vcx_file.h"

#include <gtest/gtest.h>

#include "exchange_fixture.h"

namespace dlu {
namespace {

using test::ScratchFolder;
using Fields = std::vector<std::string>;

struct SplitCase {
    const char* line;
    Fields fields;
    bool ok;
};

TEST(VcxFieldsTest, SplitsAtCommasAndReadsQuotedFields) {
    const SplitCase cases[] = {
        {"$", {}, true},                             // no comma: no fields
        {"$,", {""}, true},                          // a trailing comma: an empty last field
        {"$$,CNVDATA,ZN", {"CNVDATA", "ZN"}, true},  // the part before the first comma goes
        {"$,,1,,", {"", "1", "", ""}, true},
        {"$,,\"a,b\",c", {"", "a,b", "c"}, true},             // a quoted comma belongs to the field
        {"$,,\"say \"\"hi\"\"\"", {"", "say \"hi\""}, true},  // doubled quote, last field
        {"$,,\"a,b\"", {"", "a,b"}, true},                    // quoted last field
        {"$,,\"\",x", {"", "", "x"}, true},                   // an empty quoted field
        {"$,, \"a\"", {"", " \"a\""}, true},                  // a quote after a blank is plain text
        {"$,,a\"b", {"", "a\"b"}, true},                      // so is one inside a field
        {"$,,\"a\"b,c", {}, false},                           // something after the closing quote
        {"$,,\"open,end", {}, false},                         // no closing quote
    };
    for (const SplitCase& c : cases) {
        bool ok = false;
        EXPECT_EQ(splitVcxFields(c.line, &ok), c.fields) << c.line;
        EXPECT_EQ(ok, c.ok) << c.line;
    }
}

TEST(VcxFieldsTest, QuotedFieldsComeBackAsWritten) {
    for (std::string field :
         {"plain", "", "a,b", "\"", "say \"hi\"", " lead", "trail\t", ",", "\"\",\"\""}) {
        const std::string line = "$,," + quoteVcxField(field) + ",next";
        EXPECT_EQ(splitVcxFields(line), (Fields{"", field, "next"})) << line;
    }
    EXPECT_EQ(quoteVcxField("154.45000"), "154.45000");
    EXPECT_EQ(quoteVcxField("154,45000"), "\"154,45000\"");
}

struct CheckCase {
    const char* value;
    VcxCheck kind;
    bool passes;
};

TEST(VcxFieldsTest, ChecksByKind) {
    test::useEnglishTexts();  // "Off" and "All"
    const CheckCase cases[] = {
        {"154.45000", kCheckNoLetters, true},
        {"", kCheckNoLetters, true},
        {"-1", kCheckNoLetters, true},
        {"15x.5", kCheckNoLetters, false},
        {"1E5", kCheckNoLetters, false},
        {"Off", kCheckTone, true},
        {"OFF", kCheckTone, true},
        {"o", kCheckTone, true},  // the off word's first letter alone
        {"Of", kCheckTone, false},
        {"67.0", kCheckTone, true},
        {"D023N", kCheckTone, true},
        {"d023i", kCheckTone, true},  // lower case is checked in upper case
        {"7", kCheckTone, true},      // one character: first and last rule both apply
        {"D", kCheckTone, false},     // "D" is not a valid last character
        {"N", kCheckTone, false},     // nor "N" a first one
        {"X023N", kCheckTone, false},
        {"D02aN", kCheckTone, false},
        {"D023X", kCheckTone, false},
        {"", kCheckTone, false},
        {"All", kCheckFleet, true},
        {"all", kCheckFleet, true},
        {"a", kCheckFleet, true},
        {"A", kCheckFleet, true},
        {"Al", kCheckFleet, false},
        {"105", kCheckFleet, true},
        {"", kCheckFleet, true},
        {"10.5", kCheckFleet, false},
        {"-5", kCheckFleet, false},
    };
    for (const CheckCase& c : cases)
        EXPECT_EQ(passesVcxCheck(c.value, c.kind), c.passes) << c.value << " kind " << c.kind;
}

class VcxReaderTest : public ScratchFolder {};

TEST_F(VcxReaderTest, StatusOfFilesThatAreNotExportFiles) {
    struct Case {
        const char* name;
        const char* text;
        int status;
    };
    const Case cases[] = {
        {"empty.itm", "", kVcxNoFirstLine},
        {"blank-first.itm", "\r\nTORVANE VCX\r\n", kVcxNotVcx},
        {"other.itm", "TORVANE VCY\r\n", kVcxNotVcx},
        {"lf.itm", "TORVANE VCX\n[Language]=English\n", kVcxReady},
        {"crlf.itm", "TORVANE VCX\r\n", kVcxReady},
    };
    for (const Case& c : cases) {
        CVcxFile file;
        EXPECT_EQ(file.openForReading(put(c.name, c.text)), c.status == kVcxReady) << c.name;
        EXPECT_EQ(file.status(), c.status) << c.name;
    }
    CVcxFile file;
    EXPECT_FALSE(file.openForReading(path("absent.itm")));
    EXPECT_EQ(file.status(), kVcxCannotOpen);
    EXPECT_FALSE(file.openForReading(dir_.string()));
    EXPECT_EQ(file.status(), kVcxCannotOpen);
}

TEST_F(VcxReaderTest, SectionsColumnsAndValues) {
    const std::string text =
        "TORVANE VCX\r\n"
        "[Language]=English\r\n"
        "\r\n"
        "   // comment\r\n"
        "  $$ , CNVDATA ,\tZN,  CH , RXF,TXF,RXSIG,TXSIG\r\n"
        "$  ,,1,2,\"154.45000\",,d023n,Off\r\n"
        "[stray]\r\n"
        "\t$,,2,3,150\r\n"           // too few fields
        "$,,3,4,15x,150,88.5,X\r\n"  // RXF and TXSIG fail their checks
        "$$,FLTLIST,NUM,FLEET,ID\r\n"
        "$,,1,a,\"1,000\"\r\n";
    CVcxFile file;
    ASSERT_TRUE(file.openForReading(put("s.itm", text)));
    EXPECT_EQ(file.rowCount(), -1);
    EXPECT_EQ(file.status(), kVcxNoSection);
    EXPECT_FALSE(file.openSection("cnvdata"));  // names are exact

    ASSERT_TRUE(file.openSection("CNVDATA"));
    ASSERT_EQ(file.rowCount(), 3);
    bool missing = true;
    EXPECT_EQ(file.value(0, "ZN", kCheckNoLetters, &missing), "1");
    EXPECT_FALSE(missing);
    EXPECT_EQ(file.value(0, "RXF", kCheckNoLetters), "154.45000");
    EXPECT_EQ(file.value(0, "TXF", kCheckNoLetters), "");
    EXPECT_EQ(file.value(0, "RXSIG", kCheckTone), "d023n");
    EXPECT_EQ(file.value(0, "NOPE", kCheckNone), "");
    EXPECT_EQ(file.value(3, "ZN", kCheckNone), "");
    EXPECT_EQ(file.value(1, "RXF", kCheckNoLetters, &missing), "150");
    EXPECT_EQ(file.value(1, "TXF", kCheckNoLetters, &missing), "");
    EXPECT_TRUE(missing);
    EXPECT_EQ(file.value(2, "RXF", kCheckNoLetters), "-1");
    EXPECT_EQ(file.value(2, "TXSIG", kCheckTone), "-1");

    const std::vector<VcxRow> fleet = file.readSection("FLTLIST");
    ASSERT_EQ(fleet.size(), 1u);
    EXPECT_EQ(fleet[0].values, (Fields{"1", "a", "-1"}));  // "1,000" is not digits only
    EXPECT_FALSE(fleet[0].missing);

    const std::vector<VcxRow> channels = file.readSection("CNVDATA");
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_TRUE(channels[1].missing);
    EXPECT_FALSE(channels[0].missing);
    EXPECT_TRUE(file.readSection("NOSUCH").empty());
}

TEST_F(VcxReaderTest, ColumnsAreFoundByNameInTheFilesOrder) {
    CVcxFile file;
    ASSERT_TRUE(
        file.openForReading(put("o.itm", "TORVANE VCX\n$$,FLTLIST,ID,NUM,FLEET\n$,,1000,2,100\n")));
    const std::vector<VcxRow> rows = file.readSection("FLTLIST");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].values, (Fields{"2", "100", "1000"}));
}

TEST_F(VcxReaderTest, WriterLinesAndSections) {
    CVcxFile file;
    ASSERT_TRUE(file.openForWriting(path("w.itm")));
    ASSERT_TRUE(file.writeHeader("DLU-310R", "1.31", "CONV", "VHF", "English"));
    const std::vector<std::vector<std::string>> rows = {{"1", "All", "a,\"b\""}};
    EXPECT_FALSE(file.writeSection("CNVDATA", rows));  // six values a row
    EXPECT_FALSE(file.writeSection("OTHER", rows));
    ASSERT_TRUE(file.writeSection("FLTLIST", rows));
    EXPECT_FALSE(test::fs::exists(path("w.itm")));  // nothing on the disk before close
    ASSERT_TRUE(file.close());
    EXPECT_EQ(slurp(path("w.itm")),
              "TORVANE VCX\r\n"
              "[Export Info]=DLU-310R Version1.31\r\n"
              "[Radio Type]=CONV\r\n"
              "[Radio Band]=VHF\r\n"
              "[Language]=English\r\n"
              "\r\n"
              "// Fleet List\r\n"
              "$$,FLTLIST,NUM,FLEET,ID\r\n"
              "$,,1,All,\"a,\"\"b\"\"\"\r\n");

    // Radio types other than the three known ones get no line.
    ASSERT_TRUE(file.openForWriting(path("t.itm")));
    ASSERT_TRUE(file.writeHeader("DLU-310R", "1.31", "TRUNK", "VHF", "English"));
    ASSERT_TRUE(file.close());
    EXPECT_EQ(slurp(path("t.itm")).find("[Radio Type]"), std::string::npos);
}

}  // namespace
}  // namespace dlu
