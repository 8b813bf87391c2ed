#pragma once
// CTestFreqView: the sixteen test frequency pairs in one grid, with a copy
// buffer of its own and the reminder that changed test frequencies reach the
// radio only when the image is written.

#include <array>
#include <cstdint>

#include "forms/form_binder.h"

namespace dlu {

constexpr int kTestFrequencyGrid = 1194;
constexpr int kTestFrequencyHelp = 65810;

class CTestFreqView : public FormBinder {
  public:
    explicit CTestFreqView(CRadioData& data) : FormBinder(data) {}

    void buildDescriptors() override;
    void setupGrids() override;
    void started() override;
    void afterLoad(int context) override;
    bool isRowInUse(int grid, int index) override;
    bool adjustCell(int grid, int& row, int& col) override;
    bool beginCellEdit(int grid, int item, int value, const std::string& text, int context) override;
    bool nextCell(int grid, int& row, int& col, int direction, bool skip, bool rules) override;
    int gridSubmenu(int /*grid*/) override { return 1; }
    bool readRecord(int grid, int index, std::vector<uint8_t>& entry) override;
    bool writeRecord(int grid, int index, const std::vector<uint8_t>& entry) override;
    bool clearRecord(int grid, int index) override;
    GridCopyBuffer* copyBuffer(int grid) override;
    bool validate() override;
    void imageChanged(const ImageChange& change) override;

    // The frequencies as the radio last received or gave them.
    void takeSnapshot();

  private:
    std::array<uint8_t, 128> snapshot_{};
    bool rowsCleared_ = false;
};

}  // namespace dlu
