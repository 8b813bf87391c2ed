#pragma once
// CScanInfoView: the scan information window's binder. Priority, revert
// channel, scan timers and scan type on page 0; on radio types 1, 2, 4 and
// 7 the voting scan timers and vote levels on page 1.

#include "forms/form_binder.h"
#include "forms/form_definition.h"

namespace dlu {

constexpr int kCmdScanInformation = 32820;
constexpr int kScanTabs = 1827;
constexpr int kScanList = 1208;  // the window's shared drop-down list

extern const FormDefinition kScanInfoForm;

// Radio types with the voting page.
bool hasVoting(const CRadioData& data);

class CScanInfoView : public FormBinder {
  public:
    explicit CScanInfoView(CRadioData& data) : FormBinder(data) {}

    void buildDescriptors() override;
    int getChoices(int item, ChoiceList& choices, int context) override;
    std::string getText(uint32_t id) override;
    bool parseText(int item, const std::string& text, int& value) override;
    bool formatValue(int item, int value, std::string& text) override;
    void normaliseText(int item, std::string& text) override;
    void beforeStart() override;
    void setupTabs() override;
    void updateStates(int item, bool loading) override;
    SpinRange spinRange(int item) const override;
    bool onSpin(int item, int delta) override;
    void afterCommit(int item) override;
    bool onKeyDown(const WindowMessage& msg) override;

  private:
    void enable(int item, std::initializer_list<int> controls, bool on);
};

}  // namespace dlu
