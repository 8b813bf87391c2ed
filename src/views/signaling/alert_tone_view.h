#pragma once
// The special alert tone window: eight patterns on a tab strip, each with
// its repeat count, pause and sixteen steps of frequency and length, and a
// read-only overview of the pattern below the editors. Every item acts on
// the pattern of the current tab, which is the binder's current page.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "forms/form_definition.h"
#include "forms/table_form.h"
#include "i18n/menu_texts.h"

namespace dlu {


constexpr int kAlertTabStrip = 1359;
constexpr int kAlertTestButton = 1360;
constexpr int kAlertRepeatEdit = 1297;
constexpr int kAlertPauseEdit = 1300;
constexpr int kAlertRepeatCell = 1395;
constexpr int kAlertPauseCell = 1397;
// The dialog's private message to the window: show pattern wParam.
constexpr int kMsgShowAlertPattern = 0x8008;

// The controls of step k (0..15).
int alertFrequencyEdit(int step);
int alertLengthEdit(int step);
int alertFrequencySpin(int step);
int alertLengthSpin(int step);
int alertStepLabel(int step);
int alertFrequencyCell(int step);
int alertLengthCell(int step);

extern const FormDefinition kSpecialAlertToneForm;

// How a cell of the overview is painted: the window's button face, red for
// a step with a tone, green for the value being edited.
enum class CellColour { ButtonFace, Red, Green };

class CSplAlertToneView : public CTableForm {
  public:
    CSplAlertToneView(CRadioData& data, const FormDefinition& definition) : CTableForm(data, definition) {}

    int pattern() const { return currentPage() < 0 ? 0 : currentPage(); }
    // Shows pattern 0..7 (the tab strip's choice, or the dialog's message).
    void selectPattern(int pattern);

    bool getValue(int item, int& value, std::string& text, int index, int context) override;
    bool setValue(int item, int value, const std::string& text, int index, int context) override;
    void setupTabs() override;
    void showCustom2(int control, const std::string& text) override;
    void onInputFocus(int control) override;
    bool onSpin(int item, int delta) override;
    void afterCommit(int item) override;
    bool onKeyDown(const WindowMessage& msg) override;
    void buttonClicked(int control) override;
    // A step's fields are named by the step's label and their column
    // heading, as the window shows them: "Step 3 Length [ms]".
    std::string itemCaption(int item) const override;

    // A key typed into an edit that is empty or wholly selected: the first
    // letter of "Off" in a frequency edit, of "Continuous" in the repeat
    // edit, stands for the whole text.
    std::optional<std::string> letterText(int control, int character);

    CellColour cellColour(int control) const;
    // The Qt window paints the cells; the colours are kept here too.
    std::function<void(int control, CellColour colour)> paintCell;
    // The Alert Test button: the window opens the dialog on this pattern.
    std::function<void(int pattern)> openAlertTest;

  private:
    void paint(int control, CellColour colour);
    // The overview cell that shows the item of an edit.
    static int cellOfItem(int item);
    std::map<int, CellColour> colours_;
    int spinning_ = 0;  // the item whose spin is stepping
};

}  // namespace dlu
