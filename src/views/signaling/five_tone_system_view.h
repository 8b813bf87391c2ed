#pragma once
// CSysParameterView: the 5-tone system parameter window. One system record at
// a time, chosen in the selector above the four pages; every item reads and
// writes the current system, the key encode table its five key rows.

#include "forms/form_definition.h"
#include "i18n/menu_texts.h"
#include "views/signaling/tone_grid_form.h"

namespace dlu {

constexpr int kFiveToneSystemHelp = 65840;
constexpr int kSystemTabs = 2028;
constexpr int kKeyEncodeGrid = 2017;
constexpr int kReceiveGroupCheck = 2019;  // .. 2026
constexpr int kReleaseMonitorOffCheck = 2038;

extern const FormDefinition kFiveToneSystemForm;

class CSysParameterView : public CToneGridForm {
  public:
    explicit CSysParameterView(CRadioData& data);

    void buildDescriptors() override;
    bool getValue(int item, int& value, std::string& text, int index, int context) override;
    bool setValue(int item, int value, const std::string& text, int index, int context) override;
    int getChoices(int item, ChoiceList& choices, int context) override;
    void setupTabs() override;
    void setupGrids() override;
    void beforeStart() override;
    void updateStates(int item, bool loading) override;
    void afterCommit(int item) override;
    bool beginCellEdit(int grid, int item, int value, const std::string& text,
                       int context) override;
    bool adjustCell(int grid, int& row, int& col) override;
    bool nextCell(int grid, int& row, int& col, int direction, bool skip, bool rules) override;

    int currentSystem() const;

  private:
    int imageIndex(int item, int index) const;
    void showCaption();
};

}  // namespace dlu
