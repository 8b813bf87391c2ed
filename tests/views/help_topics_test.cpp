// The help's field tables: every field of a window with its range or its
// choices from the item row, anchored by the help context F1 on it opens,
// placed at the end of its window's topic.

#include "forms/help_topics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "exchange/exchange_fixture.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "views/form_index.h"
#include "views/settings/opt_features_view.h"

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
    // Each context once, the window's own not among them.
    for (const FieldHelp& f : help.fields) {
        EXPECT_NE(f.context, 65803);
        EXPECT_EQ(std::count_if(help.fields.begin(), help.fields.end(),
                                [&](const FieldHelp& g) { return g.context == f.context; }),
                  1);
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

}  // namespace
}  // namespace dlu
