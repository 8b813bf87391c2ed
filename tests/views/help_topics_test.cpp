// The help's field tables: every field of a window with what it does, its
// range or its choices from the item row, anchored by the help context F1 on
// it opens, placed at the end of its window's topic.

#include "forms/help_topics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "exchange/exchange_fixture.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "views/form_index.h"
#include "model/items.h"
#include "views/channel/channel_info_view.h"
#include "views/settings/opt_features_view.h"
#include "views/signaling/alert_tone_view.h"
#include "test_paths.h"

namespace dlu {
namespace {

const FieldHelp* field(const WindowHelp& help, int context) {
    auto it = std::find_if(help.fields.begin(), help.fields.end(),
                           [&](const FieldHelp& f) { return f.context == context; });
    return it == help.fields.end() ? nullptr : &*it;
}

TEST(HelpTopics, FieldsCarryTheirRangeOrChoicesFromTheItemRows) {
    test::useEnglishTexts();
    CRadioData d;
    ASSERT_TRUE(d.newImage(modelEntry(0).identity(), 1, false));
    const WindowHelp help = windowHelp(kOptFeaturesForm, d);
    EXPECT_EQ(help.context, 65803);

    struct Case {
        int context;
        const char* name;
        const char* range;
        const char* item;
    } cases[] = {
        {66561, "TOT Pre-alert [s]", "From 0 to 10. 0 shows Off.", "tot-pre-alert"},
        {66565, "Mic Sense", "One of: Normal, High.", "mic-sense"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        const FieldHelp* f = field(help, c.context);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->name, c.name);
        EXPECT_EQ(f->range, c.range);
        EXPECT_EQ(f->item, c.item);
    }
    // Each field once, the window's own context not among them; the table
    // anchors each context once.
    const std::string html = fieldTableHtml(help);
    for (const FieldHelp& f : help.fields) {
        EXPECT_NE(f.context, 65803);
        EXPECT_EQ(std::count_if(help.fields.begin(), help.fields.end(),
                                [&](const FieldHelp& g) { return g.item == f.item; }),
                  1)
            << f.item;
        const std::string anchor = "name=\"" + std::to_string(f.context) + "\"";
        const size_t first = html.find(anchor);
        EXPECT_NE(first, std::string::npos) << anchor;
        EXPECT_EQ(html.find(anchor, first + 1), std::string::npos) << anchor;
    }
}

// The special alert tone window: every field its own row, named by the
// label and column heading the window shows, with its range.
TEST(HelpTopics, EveryAlertToneFieldHasItsRowNameAndRange) {
    test::useEnglishTexts();
    CRadioData d;
    ASSERT_TRUE(d.newImage(modelEntry(0).identity(), 1, false));
    const WindowHelp help = windowHelp(kSpecialAlertToneForm, d);
    ASSERT_EQ(help.fields.size(), 34u);  // repeat, pause, 16 steps of two
    struct Case {
        size_t row;
        int context;
        const char* name;
        const char* range;
        const char* item;
    } cases[] = {
        {0, 67840, "Repeat Count", "From 0 to 255. 0 shows Continuous.", "alert-repeat"},
        {1, 67841, "Pause [s]", "From 0 to 255.", "alert-pause"},
        {2, 67842, "Step 1 Frequency [Hz]", "From 400 to 2500. In steps of 10. 0 shows Off.",
         "alert-step1-frequency"},
        {3, 67843, "Step 1 Length [ms]", "From 0 to 2500. In steps of 10.", "alert-step1-length"},
        {32, 67842, "Step 16 Frequency [Hz]", "From 400 to 2500. In steps of 10. 0 shows Off.",
         "alert-step16-frequency"},
        {33, 67843, "Step 16 Length [ms]", "From 0 to 2500. In steps of 10.", "alert-step16-length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldHelp& f = help.fields[c.row];
        EXPECT_EQ(f.context, c.context);
        EXPECT_EQ(f.name, c.name);
        EXPECT_EQ(f.range, c.range);
        EXPECT_EQ(f.item, c.item);
    }
}

TEST(HelpTopics, TablesGoAtTheEndOfTheirWindowsTopic) {
    test::useEnglishTexts();
    CRadioData d;
    ASSERT_TRUE(d.newImage(modelEntry(0).identity(), 1, false));
    const std::string html =
        "<body><h2><a name=\"65803\"></a>Optional Features</h2><p>About it.</p>\n"
        "<hr><h2><a name=\"66565\"></a>Mic Sense</h2><p>A topic of its own.</p>\n</body>";
    const std::string out = withFieldTables(html, registeredForms(), d);
    const size_t table = out.find("<table");
    ASSERT_NE(table, std::string::npos);
    EXPECT_GT(table, out.find("About it."));
    EXPECT_LT(table, out.find("<hr>"));
    EXPECT_NE(out.find("name=\"66561\""), std::string::npos);
    // The file's own topic of a field keeps its anchor alone.
    const size_t first = out.find("name=\"66565\"");
    EXPECT_EQ(out.find("name=\"66565\"", first + 1), std::string::npos);
    // Windows the file has no topic for get no table.
    EXPECT_EQ(out.find("<table", table + 1), std::string::npos);
}

TEST(HelpTopics, GridColumnsAreNamedByTheirHeadingsAndTheImageIsOnlyRead) {
    test::useEnglishTexts();
    CRadioData d;
    ASSERT_TRUE(d.newImage(modelEntry(0).identity(), 1, false));
    d.markSaved();
    const std::vector<uint8_t> before(d.bytes().begin(), d.bytes().end());
    const WindowHelp help = windowHelp(kChannelInfoForm, d);
    struct Case {
        int context;
        const char* name;
    } cases[] = {{66305, "RX Frequency"}, {66314, "Wide/Narrow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        const FieldHelp* f = field(help, c.context);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->name, c.name);
    }
    for (const FormRegistration& r : registeredForms())
        if (r.form) windowHelp(*r.form, d);
    EXPECT_EQ(std::vector<uint8_t>(d.bytes().begin(), d.bytes().end()), before);
    EXPECT_FALSE(d.modified());
}

TEST(HelpTopics, DescriptionsFileLinesAndTheirColumn) {
    test::useEnglishTexts();
    const FieldDescriptions parsed = parseFieldDescriptions(
        "# a comment = not a field\n"
        "[channels]\n"
        "  rx-frequency =  Where the radio listens. \r\n"
        "tx-tone = \n"
        "no separator here\n"
        "mic-sense = First.\n"
        "mic-sense = Second wins.");
    EXPECT_EQ(parsed, (FieldDescriptions{{"rx-frequency", "Where the radio listens."},
                                         {"mic-sense", "Second wins."}}));
    EXPECT_EQ(fieldDescriptionsPath("/opt/dlu/dlu310r_en_help.html"),
              std::filesystem::path("/opt/dlu/dlu310r_en_help.txt"));

    WindowHelp window{65803, {{66565, "Mic Sense", "Keys <B & C>", "One of: Normal, High.", "mic-sense"}}};
    const std::string described = fieldTableHtml(window);
    EXPECT_NE(described.find("<th width=\"50%\">What it does</th>"), std::string::npos);
    EXPECT_NE(described.find("<td>Keys &lt;B &amp; C&gt;</td>"), std::string::npos);
    // Without any description the column is left out, not shown empty.
    window.fields[0].description.clear();
    EXPECT_EQ(fieldTableHtml(window).find("What it does"), std::string::npos);
}

// Every field a window lists, on every model and signaling option, has its
// description in the shipped English file, and the file names no item that
// does not exist.
TEST(HelpTopics, EnglishDescriptionsCoverEveryField) {
    test::useEnglishTexts();
    std::ifstream in(fieldDescriptionsPath(std::filesystem::path(dlu::test::binDir()) / "dlu310r_en_help.html"));
    ASSERT_TRUE(in) << "the English field descriptions are missing";
    std::stringstream text;
    text << in.rdbuf();
    const FieldDescriptions descriptions = parseFieldDescriptions(text.str());
    std::set<std::string> missing, contexts;
    for (int row = 0; row < modelCount(); ++row)
        for (int option : {0, 2, 3}) {
            CRadioData d;
            if (!d.newImage(modelEntry(row).identity(option), 1, false)) continue;
            for (const FormRegistration& r : registeredForms()) {
                if (!r.form) continue;
                for (const FieldHelp& f : windowHelp(*r.form, d, descriptions).fields) {
                    contexts.insert(std::to_string(f.context));
                    if (f.description.empty())
                        missing.insert(f.item.empty() ? std::to_string(f.context) + " " + f.name : f.item);
                }
            }
        }
    // A name is an item's, or the help context of a field that is no item.
    for (const auto& [name, description] : descriptions)
        EXPECT_TRUE(findItemByName(name) != nullptr || contexts.count(name)) << name;
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string names;
        for (const std::string& m : missing) names += " " + m;
        return "without a description:" + names;
    }();
}

}  // namespace
}  // namespace dlu
