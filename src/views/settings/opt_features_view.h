#pragma once
// COptFeaturesView: the optional features window's binder. Radio-wide
// settings on four tabs (five on 5-tone radios): timers, squelch, data
// channel and horn alert; tone volumes and PTT ID; the status indicator
// matrix; sixteen numeric entries; and the 5-tone power-on/off codes.
// Qt-free; the window in qt/ lays the indicator matrix out and masks the
// transceiver password.

#include <functional>
#include <span>
#include <string>

#include "forms/form_binder.h"
#include "forms/form_definition.h"
#include "i18n/menu_texts.h"

namespace dlu {

// The Data Password button asks the main frame for the data password
// dialog with this command (no menu entry).
constexpr int kCmdDataPassword = 33137;

constexpr int kOptTabs = 1564;
constexpr int kOptPasswordEdit = 1;  // item 545
constexpr int kOptDataPasswordButton = 1137;
constexpr int kOptNumericGrid = 1485;
constexpr int kOptIndicatorPicture = 1904;
constexpr int kOptOstClear = 1573;  // the OST row's Clear All button

constexpr int kItemTimeOutTimer = 512;
constexpr int kItemTransceiverPassword = 545;
constexpr int kItemDataZone = 547;
constexpr int kItemDataChannel = 610;
constexpr int kItemPttIdType = 530;
constexpr int kItemProceedTone = 564;
constexpr int kItemNumericEntry = 566;

// One row of the indicator matrix: its three cells (A blue LED, B left dot,
// C right dot), their check boxes, its Clear All control and the key
// function text the row needs on a key (0: always enabled).
struct IndicatorRow {
    int items[3];
    int checks[3];
    int clear;
    uint32_t text;      // the row's caption (on the column A check box), 0: none
    uint32_t needsKey;  // key function text; 0: always enabled
};
std::span<const IndicatorRow> indicatorRows();

extern const FormDefinition kOptFeaturesForm;

class COptFeaturesView : public FormBinder {
  public:
    explicit COptFeaturesView(CRadioData& data);

    void buildDescriptors() override;
    bool getValue(int item, int& value, std::string& text, int index, int context) override;
    int getChoices(int item, ChoiceList& choices, int context) override;
    std::string getText(uint32_t id) override;
    bool parseText(int item, const std::string& text, int& value) override;
    void normaliseText(int item, std::string& text) override;
    void beforeStart() override;
    void setupTabs() override;
    void setupInputs() override;
    void setupExtra1() override;
    void setupGrids() override;
    void updateStates(int item, bool loading) override;
    SpinRange spinRange(int item) const override;
    bool onSpin(int item, int delta) override;
    void afterCommit(int item) override;
    bool validate() override;
    void buttonClicked(int control) override;
    bool isRowInUse(int grid, int index) override;
    bool beginCellEdit(int grid, int item, int value, const std::string& text,
                       int context) override;
    bool nextCell(int grid, int& row, int& col, int direction, bool skip, bool rules) override;
    int gridSubmenu(int) override { return 1; }

    // Which indicators some row uses: bit 0 column A, bit 1 B, bit 2 C.
    int indicatorMask() const { return mask_; }
    // Whether a row of the matrix is usable: its function is on a key.
    bool indicatorRowEnabled(const IndicatorRow& row) const;
    // Clears the three cells of the row with that Clear All control.
    void clearIndicatorRow(int clearControl);
    // Told after the indicator mask and the rows' states were worked out
    // again (the window redraws its picture).
    std::function<void()> indicatorsChanged;

  private:
    void enable(int item, std::initializer_list<int> controls, bool on);
    void computeMask();
    int mask_ = 0;
};

}  // namespace dlu
