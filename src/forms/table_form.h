#pragma once
// The binder of a window that is nothing but its table: values through the
// data model's item rows, rules through the named hooks of its FormDefinition.

#include "forms/form_binder.h"
#include "forms/form_definition.h"

namespace dlu {

class CTableForm : public FormBinder {
  public:
    CTableForm(CRadioData& data, const FormDefinition& spec) : FormBinder(data), spec_(spec) {}

    const FormDefinition& spec() const { return spec_; }
    void buildDescriptors() override { addRows(spec_.rows); }
    void afterCommit(int item) override {
        if (spec_.hooks.afterCommit) spec_.hooks.afterCommit(*this, item);
    }
    bool onSpin(int item, int delta) override {
        return spec_.hooks.onSpin && spec_.hooks.onSpin(*this, item, delta);
    }
    void updateStates(int item, bool loading) override {
        if (spec_.hooks.stateRule) spec_.hooks.stateRule(*this, item, loading);
    }

  private:
    const FormDefinition& spec_;
};

}  // namespace dlu
