// The shipped English help files: every help context the program opens
// lands on an anchor, and every link inside a file leads to an anchor.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "test_paths.h"

namespace dlu {
namespace {

std::string readShipped(const std::string& name) {
    std::ifstream in(dlu::test::sourceDir() + "/data/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every value of `attribute` in the file, with how often it occurs.
std::map<std::string, int> attributeValues(const std::string& html, const std::string& attribute) {
    std::map<std::string, int> out;
    const std::regex pattern("\\b" + attribute + "=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), pattern); it != std::sregex_iterator();
         ++it)
        ++out[(*it)[1].str()];
    return out;
}

std::vector<int> span(int first, int last) {
    std::vector<int> out;
    for (int c = first; c <= last; ++c) out.push_back(c);
    return out;
}

struct HelpFileCase {
    const char* file;
    std::vector<std::vector<int>> contexts;  // groups, each what one part of the program opens
};

const HelpFileCase kCases[] = {
    {"dlu310r_en_help.html",
     {
         // File, Model menus
         {65792, 65793, 65794, 65795, 65832, 65833, 65796, 65797, 65798, 65799},
         // editing windows (their default contexts)
         {65802, 65803, 65804, 65805, 65806, 65807, 69632, 65808, 65809, 65810, 65811, 65827,
          65828, 65829, 65830, 65840, 65842, 65843, 66322, 69938},
         // Program, Tools, Setup, View and Window menus
         {65812, 65813, 65814, 65815, 65826, 65816, 65817, 65841, 65818, 65819, 65820, 65821,
          65822, 65823, 65824, 65825},
         // Test Mode dialog's controls
         {68608, 68609, 68626, 68627, 68628, 68629, 68630, 68631, 68632, 68633, 68634},
         // Tuning dialog, by adjustment item (68647 belongs to no item)
         span(68636, 68646),
         span(68648, 68667),
         // Data Password and Tuning Data, Message Code, Print Setup, Alert Test
         {66583, 69504, 66049, 67844},
         // Channel Copy, Frequency Copy, QT/DQT Copy, Channel Jump
         {66323, 66324, 66325, 66344},
     }},
    {"dlu310r_en_advanced.html", {{655360}}},
};

TEST(ShippedHelp, EveryContextHasAnAnchorAndEveryLinkLands) {
    for (const HelpFileCase& c : kCases) {
        SCOPED_TRACE(c.file);
        const std::string html = readShipped(c.file);
        ASSERT_FALSE(html.empty());
        const std::map<std::string, int> names = attributeValues(html, "name");
        const std::map<std::string, int> ids = attributeValues(html, "id");

        // An anchor given twice would send the viewer to the first only.
        for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << "anchor " << name;

        std::set<int> wanted;
        for (const std::vector<int>& group : c.contexts) wanted.insert(group.begin(), group.end());
        for (int context : wanted) {
            const std::string anchor = std::to_string(context);
            EXPECT_TRUE(names.count(anchor)) << "no anchor for help context " << context;
            EXPECT_TRUE(ids.count(anchor)) << "no id for help context " << context;
        }

        for (const auto& [href, count] : attributeValues(html, "href")) {
            ASSERT_FALSE(href.empty());
            if (href[0] != '#') continue;
            EXPECT_TRUE(names.count(href.substr(1))) << "link " << href << " leads nowhere";
        }
    }
}

// The help says where the data file password's digits are kept, and no
// longer promises what the program does not do.
TEST(ShippedHelp, PasswordsAreDescribedAsTheProgramKeepsThem) {
    const std::string html = readShipped("dlu310r_en_help.html");
    EXPECT_EQ(html.find("cannot be read back from the program's settings"), std::string::npos);
    EXPECT_EQ(html.find("fills in <b>Old Code</b>"), std::string::npos);
    for (const char* words : {"<code>Backup/DataFileKey</code>", "scrambled, not encrypted",
                              "Secret Service", "To move them into a keyring"})
        EXPECT_NE(html.find(words), std::string::npos) << words;
}

}  // namespace
}  // namespace dlu
