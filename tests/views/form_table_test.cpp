// One test body over every registered window and the sixteen variants: the
// table resolves, its controls and texts exist, opening and committing
// unchanged writes nothing, and every ranged row round-trips its limits
// through the same path as typing. A window joins by being registered.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "forms/fake_window.h"
#include "forms/form_binder.h"
#include "forms/form_definition.h"
#include "forms/table_form.h"
#include "model/own_texts.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "views/form_index.h"
#include "test_paths.h"

using namespace dlu;

namespace {

// clang-format off
// A plain settings window of twenty items, after the first page of the
// optional features: twenty rows and a registration row, nothing else.
constexpr FormRow kExampleRows[] = {
    // item control                  spin    label (ctl, text)    input      help   page       shown when
    {513,   edit(1158),               1165,   {1148, 10010003},    digits(2), 66561},
    {533,   edit(1163),               1169,   {1162, 10010033},    digits(2), 66562},
    {534,   edit(1178),               1179,   {1177, 10010034},    digits(2), 66563},
    {514,   edit(1061),               1166,   {1149, 10010004},    digits(1), 66564},
    {515,   edit(1062),               kList,  {1150, 10010005},    none,      66565},
    {516,   edit(1063),               kList,  {1151, 10010007},    none,      66566},
    {545,   edit(1),                  kNoSpin, {1424, 10010062},   digits(6), 66596},
    {528,   edit(1161),               1168,   {1156, 10010038},    digits(4), 66567, kAllPages, notFiveTone},
    {536,   edit(1189),               1190,   {1188, 10010044},    digits(3), 66568},
    {546,   edit(1422),               1423,   {1421, 10010063},    digits(3), 66597},
    {548,   edit(1431),               kList,  {1430, 10010066},    none,      66600},
    {549,   check(1426, 10010065),    kNoSpin, {},                 none,      66601},
    {550,   check(1427, 10010067),    kNoSpin, {},                 none,      66608},
    {551,   check(1428, 10010068),    kNoSpin, {},                 none,      66609},
    {520,   check(1155, 10010011),    kNoSpin, {},                 none,      66572},
    {553,   check(1436, 10010071),    kNoSpin, {},                 none,      66611},
    {561,   edit(1441),               kList,  {1440, 10010073},    none,      66613},
    {562,   edit(1471),               1472,   {1469, 10010078},    digits(2), 66615},
    {563,   edit(1474),               kList,  {1473, 10010079},    none,      66616},
    {565,   edit(1481),               1482,   {1480, 10010081},    digits(4), 66624},
    {kNoItem, button(kCloseButton, kTextClose)},
    {kNoItem, button(kHelpButton, kTextHelp), kNoSpin, {},         none,      65803},
};
// clang-format on
const FormDefinition kExampleForm = {
    .name = "optional features page 0 (example)", .title = 10010001, .help = 65803,
    .rows = kExampleRows};

std::vector<FormRegistration> allForms() {
    std::vector<FormRegistration> forms(registeredForms().begin(), registeredForms().end());
    forms.push_back({32818, &kExampleForm});
    return forms;
}

// The text IDs of the English language file (lines "^#" and the ID).
const std::set<uint32_t>& englishIds() {
    static const std::set<uint32_t> ids = [] {
        std::set<uint32_t> out;
        std::ifstream in(dlu::test::sourceDir() + "/data/dlu310r_en.lng");
        std::string line;
        while (std::getline(in, line))
            if (line.size() > 2 && line.compare(0, 2, "^#") == 0)
                out.insert(std::stoul(line.substr(2)));
        return out;
    }();
    return ids;
}

// One variant: a model row with one of the signaling options it offers.
struct Variant {
    int row;
    int option;
};
std::vector<Variant> variants() {
    std::vector<Variant> out;
    for (int row = 0; row < modelCount(); ++row) {
        const RadioCapabilities& caps = capabilitiesFor(modelEntry(row).radioType);
        out.push_back({row, 0});
        if (caps.mdc1200) out.push_back({row, 2});
        if (caps.fiveTone) out.push_back({row, 3});
    }
    return out;
}

// A window of plain maps holding every control the table names, and a
// started binder on it.
struct OpenForm {
    CRadioData data;
    test::FakeWindow w;
    test::FakeHost host;
    std::unique_ptr<FormBinder> binder;

    OpenForm(const FormRegistration& r, Variant v) {
        data.newImage(modelEntry(v.row).identity(v.option), 1, false);
        binder = makeFormBinder(data, *r.form);
        binder->setHost(&host, r.command);
        binder->buildDescriptors();
        addControlsOf(w, *binder);
        binder->startUp(w, r.form->help);
    }
    std::string shown(int item) {
        int value = 0;
        std::string text;
        binder->getValue(item, value, text, -1, 0);
        return text;
    }
};

std::string where(const FormRegistration& r, Variant v) {
    return std::string(r.form->name) + ", model row " + std::to_string(v.row) + ", option " +
           std::to_string(v.option);
}

}  // namespace

TEST(EveryForm, TableResolvesWithUniqueControlsAndKnownTexts) {
    for (const FormRegistration& r : allForms()) {
        if (!r.form->caption) {
            EXPECT_TRUE(englishIds().count(r.form->title)) << r.form->name;
        }
        for (Variant v : variants()) {
            OpenForm f(r, v);
            std::set<int> controls;
            for (const ControlDescriptor& d : f.binder->descriptors()) {
                if (d.control != 0) {
                    EXPECT_TRUE(controls.insert(d.control).second)
                        << where(r, v) << ": control " << d.control << " twice";
                }
                if (d.label != 0) {
                    // A text of the language file, or one of the program's own.
                    const auto id = static_cast<uint32_t>(d.label);
                    EXPECT_TRUE(englishIds().count(id) || !ownText(id).empty())
                        << where(r, v) << ": text " << d.label;
                }
                if (d.item == kNoItem) continue;
                int value = 0;
                std::string text;
                EXPECT_TRUE(f.binder->getValue(d.item, value, text, -1, 0))
                    << where(r, v) << ": item " << d.item << " does not resolve";
            }
        }
    }
}

TEST(EveryForm, CommittingEveryControlUnchangedWritesNothing) {
    for (const FormRegistration& r : allForms())
        for (Variant v : variants()) {
            OpenForm f(r, v);
            const std::vector<uint8_t> before(f.data.bytes().begin(), f.data.bytes().end());
            // Page by page, as the user reaches them: a control shows its
            // value once its page is shown.
            int tabs = 0, lastPage = 0;
            for (const ControlDescriptor& d : f.binder->descriptors()) {
                if (d.kind == kTabControl) tabs = d.control;
                if (d.page != kAllPages) lastPage = std::max(lastPage, d.page);
            }
            for (int page = 0; page <= lastPage; ++page) {
                for (const ControlDescriptor& d : f.binder->descriptors()) {
                    if (d.item == kNoItem) continue;
                    if (d.page != kAllPages && d.page != page) continue;
                    if (tabs && f.binder->currentPage() != page) f.binder->switchPage(page, tabs, 0);
                    switch (d.kind) {
                        case kEdit:
                            f.binder->editDone(d.item);
                            break;
                        case kCheckBox:
                            f.binder->checkClicked(d.item);
                            break;
                        case kComboBox:
                            f.binder->listChosen(d.item, d.control);
                            break;
                        case kCustomText:
                            f.binder->toneTextDone(d.item, d.control);
                            break;
                        default:
                            break;
                    }
                }
            }
            const std::vector<uint8_t> after(f.data.bytes().begin(), f.data.bytes().end());
            for (size_t i = 0; i < before.size(); ++i)
                ASSERT_EQ(before[i], after[i]) << where(r, v) << ": image byte " << i;
        }
}

// Lowest and highest land as typed in the form the window shows them; a
// number past the highest is held to it or refused, never stored outside the
// range.
TEST(EveryForm, RangedRowsRoundTripTheirLimitsAsTyped) {
    for (const FormRegistration& r : allForms())
        for (Variant v : variants()) {
            OpenForm f(r, v);
            for (const FormRow& row : f.binder->rows()) {
                // Rows a variant's layout leaves out have no control to type into.
                if (row.spin <= 0 || !f.binder->itemShown(row.item) ||
                    !f.binder->findByItem(row.item))
                    continue;
                const FormBinder::SpinRange range = f.binder->spinRange(row.item);
                // Typed as the window shows the value (a look-back time of
                // 150 is "1.50", 50 hundredths of a second "0.50").
                auto type = [&](int typed) {
                    std::string typedText;
                    if (!f.binder->formatValue(row.item, typed, typedText))
                        typedText = std::to_string(typed);
                    f.w.at(row.control.id).text = typedText;
                    f.binder->editDone(row.item);
                    int value = 0;
                    std::string text;
                    f.binder->getValue(row.item, value, text, -1, 0);
                    return value;
                };
                EXPECT_EQ(type(range.maximum), range.maximum) << where(r, v) << " " << row.item;
                EXPECT_EQ(type(range.minimum), range.minimum) << where(r, v) << " " << row.item;
                const int past = type(range.maximum + range.step);
                EXPECT_GE(past, range.minimum) << where(r, v) << " " << row.item;
                EXPECT_LE(past, range.maximum) << where(r, v) << " " << row.item;
                // What the box shows is what the image holds.
                EXPECT_EQ(f.w.at(row.control.id).text, f.shown(row.item)) << where(r, v);
            }
        }
}

// One ranged row of each window that has them, typed as the user types it:
// the bytes it stores, worked out by hand from the item's storage rule.
TEST(EveryForm, OneRangedRowPerWindowStoresWhatWasTyped) {
    struct Case {
        int command;
        int option;  // signaling option of the variant (model row 0)
        int item;
        const char* typed;
        int offset;
        std::vector<uint8_t> bytes;
        uint8_t mask = 0xFF;  // the bits of the first byte the item owns
    };
    const Case cases[] = {
        {32818, 0, 513, "7", 0x1306, {0x07}},                 // TOT pre-alert, seconds
        {32820, 0, 1029, "250", 0x1388, {0xFA, 0x00}},        // dropout delay, 16-bit seconds
        {32842, 0, 5637, "150", 0x1C0E, {0x96}},              // emergency cycle
        {32849, 0, 6405, "1", 0x14C4, {0x11, 0x5A}},          // service parameter level 1
        {32866, 0, 7172, "30", 0x1D0D, {0x1E}},               // timed power-off minutes
        {32841, 0, 5378, "350", 5026, {0x07}},                // first digit delay, 50 ms units
        {32839, 0, 4644, "4", 5346, {0x04}, 0x07},            // GTC count, bits 0..2
        {32855, 2, 6657, "1234", 5458, {0xD2, 0x04}},         // MDC data TX delay, 16-bit ms
        {32865, 0, 6915, "300", 5251, {0x03}},                // 2-tone gap, 100 ms units
        {32847, 0, 5891, "1230", 6928, {0x7B}},               // pattern 1 step 1 length, 10 ms units
        {32859, 3, 6201, "125", 5473, {0x19}},                // system 1 receive gap, 5 ms units
        {32860, 3, 6249, "1230", 5728, {0x7B}},               // transpond delay, 10 ms units
        {32861, 3, 6156, "1500", 6864, {0xDC, 0x05}},         // Torvane tone 0, 16-bit Hz
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " item " + std::to_string(c.item) + " '" + c.typed + "'");
        const FormRegistration* reg = nullptr;
        for (const FormRegistration& r : registeredForms())
            if (r.command == c.command) reg = &r;
        ASSERT_NE(reg, nullptr);
        OpenForm f(*reg, {0, c.option});
        const FormRow* row = nullptr;  // the item's ranged row (an item may also have a display cell)
        for (const FormRow& r : f.binder->rows())
            if (r.item == c.item && r.spin > 0 && !row) row = &r;
        ASSERT_NE(row, nullptr);
        f.w.at(row->control.id).text = c.typed;
        f.binder->editDone(c.item);
        EXPECT_EQ(f.data.readByte(c.offset) & c.mask, c.bytes[0]);
        for (size_t k = 1; k < c.bytes.size(); ++k)
            EXPECT_EQ(f.data.readByte(c.offset + static_cast<int>(k)), c.bytes[k]) << "byte " << k;
        EXPECT_EQ(f.shown(c.item), c.typed);  // and the window shows it as typed
    }
}
