/*
 * Checks the character filter of CInputChar. For each numeric kind the tests cover which typed
 * characters filter lets through, how lower-case letters fold to upper case, how translate swaps
 * the decimal separator, how list kinds use the first letters of their strings, and what
 * wouldAccept answers. toneEntryFilter is checked on its own. Each check builds a fresh box, sets
 * its kind, and passes one character through translate and then filter, along with the current
 * text and a selection range. Filter returns 0 to drop a character and otherwise returns the
 * character to insert.
 */
#include "forms/input_char.h"

#include <gtest/gtest.h>

namespace dlu::test {
namespace {

// One row of the table: a kind number, the text already in the box, whether that text is selected,
// and two strings whose characters are each tried one at a time; an empty string means nothing of
// that sort is tried.
struct FilterCase {
    int kind;
    const char* text;  // text in the box; the caret at its end unless `whole`
    bool whole;        // the whole text is selected
    // Each character here must make filter return nonzero; for folding kinds the value returned
    // may be the upper-case letter rather than the one typed.
    const char* accepted;
    // Each character here must make filter return 0.
    const char* refused;
};

// For each kind: characters taken as they are (or folded, checked below) and
// characters dropped.
const FilterCase kCases[] = {
    {0, "", false, "", "0aA \b"},
    {1, "", false, "aZ09 ~!", ""},
    {2, "12", false, "09\b", "a.-+ "},
    {3, "", false, "0.,", "a-"},
    {3, "1.5", false, "9", ".,"},  // a second separator
    {3, "1.5", true, ".,", ""},    // unless the selection covers the first
    {5, "", false, "09ABCDabcd*#", "EeF+"},
    {6, "", false, "09AFaf", "Gg-"},
    {7, "", false, "aZ09", "-_ "},
    {10, "", false, " !AZ`az@", "{|}~"},
    {11, "", false, "09+-", ".a"},
    {12, "", false, "09-", "+a"},
    {15, "", false, "09ABCDEabcde", "Ff"},
    {16, "", false, "09Kk", "Aa"},
    {16, "K", false, "\b", "0K"},  // nothing may follow a lone K
    {16, "K", true, "0K", ""},
    {20, "", false, "05+-", "69a"},
    {21, "", false, "0Aa", "BC"},
    {21, "1", false, "2", "Aa"},  // a letter only stands alone
    {21, "1", true, "Aa", ""},
    {21, "A", false, "", "1A"},  // no digit after the letter
    {21, "A", true, "1A", ""},
    {30, "", false, "0Cc", "AO"},
    {30, "12", false, "3", "C"},
    {31, "", false, "CcOo9", "AD"},
    {31, "O", false, "", "5C"},
    {40, "", false, "09AEPQpq", "FMm"},
    {41, "", false, "09AEMPQmpq", "FfN"},
    {99, "", false, "a~", ""},
};

TEST(CInputChar, EveryKindTakesItsSetAndDropsTheRest) {
    for (const FilterCase& c : kCases) {
        // A new box for every row, with '.' as its separator, so the kind set for one row never
        // carries into the next.
        CInputChar box('.');
        box.setKind(static_cast<uint8_t>(c.kind));
        std::string text = c.text;
        int n = static_cast<int>(text.size());
        // The selection runs from `from` to n: with `whole` it spans the text, otherwise it is
        // empty at the end, so for "1.5" it is 3..3 and the existing '.' stays in place.
        int from = c.whole ? 0 : n;
        // Each character goes through translate first, as typing does, so under kind 3 a typed ','
        // reaches filter as this box's '.'.
        for (const char* p = c.accepted; *p; ++p)
            EXPECT_NE(box.filter(box.translate(*p), text, from, n), 0)
                << "kind " << c.kind << " text '" << text << "' should take '" << *p << "'";
        for (const char* p = c.refused; *p; ++p)
            EXPECT_EQ(box.filter(box.translate(*p), text, from, n), 0)
                << "kind " << c.kind << " text '" << text << "' should drop '" << *p << "'";
    }
}

TEST(CInputChar, FoldsLowerCaseLettersOfItsSet) {
    struct Fold {
        int kind;
        char typed, taken;
    };
    // Each pair is a kind and a letter that the kind folds to upper case.
    const Fold folds[] = {{5, 'c', 'C'},  {6, 'f', 'F'},  {10, 'q', 'Q'}, {15, 'e', 'E'},
                          {16, 'k', 'K'}, {21, 'a', 'A'}, {31, 'o', 'O'}, {41, 'm', 'M'}};
    for (const Fold& f : folds) {
        CInputChar box;
        box.setKind(static_cast<uint8_t>(f.kind));
        // Empty text and an empty selection at 0, so only the character itself decides.
        EXPECT_EQ(box.filter(f.typed, "", 0, 0), f.taken) << "kind " << f.kind;
    }
    CInputChar free;
    free.setKind(7);  // letters and digits as typed
    EXPECT_EQ(free.filter('q', "", 0, 0), 'q');
}

TEST(CInputChar, DecimalSeparatorFollowsTheLocale) {
    // The constructor's character is what translate gives for kind 3: a typed '.' or ',' becomes
    // it.
    CInputChar comma(',');
    comma.setKind(3);
    EXPECT_EQ(comma.translate('.'), ',');
    CInputChar point('.');
    point.setKind(3);
    EXPECT_EQ(point.translate(','), '.');
    // "154" with the caret at 3 has no separator yet, so the translated ',' goes in as '.'.
    EXPECT_EQ(point.filter(point.translate(','), "154", 3, 3), '.');
    // A second separator is refused.
    EXPECT_EQ(point.filter(point.translate(','), "154.4", 5, 5), 0);
    // The range 2..4 covers "4." in "154.4", so the '.' about to be replaced leaves room for a new
    // one.
    EXPECT_EQ(point.filter(point.translate(','), "154.4", 2, 4), '.');  // selection covers '.'
    CInputChar two('.');
    two.setKind(2);
    EXPECT_EQ(two.translate(','), ',');  // only kind 3 translates
}

TEST(CInputChar, ListKindsTakeFirstLettersOfTheirStrings) {
    CInputChar box;
    box.setKind(13);
    // Kind 13 accepts the first letters of these strings; the match ignores case and gives upper
    // case, so both 'o' and 'H' come back upper-case.
    box.setStrings({"Off", "Low", "high"});
    EXPECT_EQ(box.filter('o', "", 0, 0), 'O');
    EXPECT_EQ(box.filter('H', "", 0, 0), 'H');
    EXPECT_EQ(box.filter('X', "", 0, 0), 0);
    EXPECT_EQ(box.filter('5', "", 0, 0), 0);
    EXPECT_EQ(box.filter('L', "O", 1, 1), 0);  // letters stand alone
    // Kind 14 also takes digits, but a digit and a letter never share the text: '5' after "L" and
    // 'L' after "5" are dropped, while 'L' replacing a selected "5" is taken.
    box.setKind(14);
    EXPECT_EQ(box.filter('5', "", 0, 0), '5');
    EXPECT_EQ(box.filter('5', "L", 1, 1), 0);
    EXPECT_EQ(box.filter('L', "5", 1, 1), 0);
    EXPECT_EQ(box.filter('L', "5", 0, 1), 'L');
}

TEST(CInputChar, WouldAcceptAsIfTheWholeTextWereSelected) {
    struct Case {
        int kind;
        const char* text;
        int ch;
        bool accept;
    };
    // wouldAccept gets no selection and judges as if all of the text were selected, so under kind
    // 16 a '5' after "K" is accepted here although filter with the caret after K drops it. Kind 1
    // takes a space through filter in the table above, yet wouldAccept answers false for space and
    // tab.
    const Case cases[] = {
        {2, "123", '4', true}, {2, "", 'a', false},  {15, "", 'e', true}, {15, "", 'f', false},
        {21, "12", 'a', true}, {16, "K", '5', true}, {1, "", ' ', false}, {1, "", '\t', false},
        {3, "1.5", ',', true}, {0, "", '1', false},
    };
    for (const Case& c : cases) {
        CInputChar box;
        box.setKind(static_cast<uint8_t>(c.kind));
        EXPECT_EQ(box.wouldAccept(c.ch, c.text), c.accept)
            << "kind " << c.kind << " '" << char(c.ch) << "'";
    }
}

// toneEntryFilter takes the typed character and the separator: digits pass, either '.' or ','
// becomes the given separator, d, n and i come back upper-case, kCharEscape passes unchanged, and
// anything else gives 0.
TEST(ToneEntry, TakesToneCharacters) {
    EXPECT_EQ(toneEntryFilter('7', ','), '7');
    EXPECT_EQ(toneEntryFilter('.', ','), ',');
    EXPECT_EQ(toneEntryFilter(',', '.'), '.');
    EXPECT_EQ(toneEntryFilter('d', '.'), 'D');
    EXPECT_EQ(toneEntryFilter('n', '.'), 'N');
    EXPECT_EQ(toneEntryFilter('i', '.'), 'I');
    EXPECT_EQ(toneEntryFilter(kCharEscape, '.'), kCharEscape);
    EXPECT_EQ(toneEntryFilter('x', '.'), 0);
    EXPECT_EQ(toneEntryFilter('-', '.'), 0);
}

}  // namespace
}  // namespace dlu::test
