#pragma once
// C2ToneView: the 2-tone window. Encode timing and the encode tone pair on
// the first page, auto reset and switches on the second, and one page per
// decode group: its four tones and the grid of its two codes.

#include <string>

#include "forms/form_definition.h"
#include "i18n/menu_texts.h"
#include "views/signaling/tone_grid_form.h"

namespace dlu {

constexpr int kTwoToneHelp = 65827;
constexpr int kTwoToneTabs = 1901;
constexpr int kTwoToneEncodeGrid = 1849;
constexpr int kTwoToneDecodeGrids[] = {1864, 1878, 1888};
// The tone edit boxes A..D of each decode group.
constexpr int kGroupToneEdits[3][4] = {
    {1588, 1867, 1869, 1872}, {1589, 1881, 1883, 1886}, {1590, 1891, 1893, 1896}};

extern const FormDefinition kTwoToneForm;

// Whether a code with this combination text uses the tone named `tone`: the
// text's first or last character is the tone's name.
bool combinationUsesTone(const std::string& combination, const std::string& tone);

class C2ToneView : public CToneGridForm {
  public:
    explicit C2ToneView(CRadioData& data);

    void buildDescriptors() override;
    bool formatValue(int item, int value, std::string& text) override;
    void setupTabs() override;
    void setupGrids() override;
    void updateStates(int item, bool loading) override;
    void afterCommit(int item) override;
    bool beginCellEdit(int grid, int item, int value, const std::string& text,
                       int context) override;

    // The decode group's tone t (0..3, A..D) is used by one of its codes.
    bool toneInUse(int group, int tone) const;
    // The cell may be edited: tone B waits in encode mode 1, and code 2's
    // settings while it is off.
    bool cellOpen(int grid, int item, int row) const;
};

}  // namespace dlu
