#pragma once
// C5ToneEncodeView: the 5-tone encode window (encode timing and the 32 encode
// codes; decode timing and the 8 decode codes), and CDecoCodeConfigView, the
// decode code configuration window its More button opens, which shows every
// setting of one decode code.

#include "forms/form_definition.h"
#include "i18n/menu_texts.h"
#include "views/signaling/tone_grid_form.h"

namespace dlu {

constexpr int kFiveToneEncodeHelp = 65842;
constexpr int kDecodeCodeConfigHelp = 69938;
constexpr int kEncodeTabs = 1991;
constexpr int kEncodeCodeGrid = 1365;
constexpr int kDecodeCodeGrid = 2008;
constexpr int kMoreButton = 2039;
constexpr int kAutoResetChecks[] = {1996, 1360, 1998};  // LED, alert tone, monitor
constexpr int kFrameIndicator = 2100;                   // .. 2102, frames 1..3
constexpr int kItemDecodeNumber = 6239;
constexpr int kConfigFrameEdits[] = {1588, 2046, 2048};

extern const FormDefinition kFiveToneEncodeForm;
extern const FormDefinition kDecodeCodeConfigForm;

class C5ToneEncodeView : public CToneGridForm {
  public:
    explicit C5ToneEncodeView(CRadioData& data);

    void buildDescriptors() override;
    bool parseText(int item, const std::string& text, int& value) override;
    void setupTabs() override;
    void setupGrids() override;
    void updateStates(int item, bool loading) override;
    void afterCommit(int item) override;
    void buttonClicked(int control) override;
    void currentCellMoved(int grid) override;
    bool beginCellEdit(int grid, int item, int value, const std::string& text,
                       int context) override;

    // The frame of the encode table's current column (1..3), 0 for none.
    int indicatedFrame() const { return indicated_; }

  private:
    int indicated_ = 0;
};

class CDecoCodeConfigView : public FormBinder {
  public:
    explicit CDecoCodeConfigView(CRadioData& data);

    void buildDescriptors() override;
    bool getValue(int item, int& value, std::string& text, int index, int context) override;
    bool setValue(int item, int value, const std::string& text, int index, int context) override;
    int getChoices(int item, ChoiceList& choices, int context) override;
    SpinRange spinRange(int item) const override;
    void updateStates(int item, bool loading) override;
    void afterCommit(int item) override;

    int decodeCode() const { return code_; }  // 0..7

  private:
    int code_ = 0;
};

}  // namespace dlu
