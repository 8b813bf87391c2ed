#pragma once
// CKeyAssignmentView: the key assignment window's binder. A function for
// each programmable key (page 0) and the key pad settings (page 1). Opening
// the window on an MDC-1200 radio moves keys off the functions that radio
// cannot carry; every change tells the optional features window, whose
// indicator rows follow the keys.

#include "forms/form_binder.h"
#include "forms/form_definition.h"

namespace dlu {

constexpr int kCmdKeyAssignment = 32819;
constexpr int kKeyTabs = 1635;
constexpr int kKeyFunctionList = 1937;  // the drop-down list of the keys
constexpr int kKeyHashDisplay = 1637;

extern const FormDefinition kKeyAssignmentForm;

class CKeyAssignmentView : public FormBinder {
  public:
    explicit CKeyAssignmentView(CRadioData& data) : FormBinder(data) {}

    void buildDescriptors() override;
    void beforeStart() override;
    void setupTabs() override;
    void updateStates(int item, bool loading) override;
    void afterCommit(int item) override;
    bool onKeyDown(const WindowMessage& msg) override;
};

}  // namespace dlu
