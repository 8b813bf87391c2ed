#pragma once
// COperatorSelectableTone1View: the 16 QT/DQT pairs the operator chooses
// from at the radio, in a grid edited with the tone list, and Tone Off.

#include "forms/form_definition.h"
#include "i18n/menu_texts.h"
#include "views/signaling/tone_grid_form.h"

namespace dlu {

constexpr int kOperatorToneHelp = 65830;
constexpr int kOperatorToneGrid = 1932;
constexpr int kOperatorToneList = 1199;
constexpr int kToneOffCheck = 1931;

extern const FormDefinition kOperatorToneForm;

class COperatorSelectableTone1View : public CToneGridForm {
  public:
    explicit COperatorSelectableTone1View(CRadioData& data);

    void buildDescriptors() override;
    void setupToneLists() override;
    void setupGrids() override;
    bool beginCellEdit(int grid, int item, int value, const std::string& text,
                       int context) override;
    void normaliseText(int item, std::string& text) override;
    bool onKeyDown(const WindowMessage& msg) override;
};

}  // namespace dlu
