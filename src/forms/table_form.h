#pragma once
// The binder of a window that is nothing but its table: values through the
// data model's item rows, rules through the named hooks of its FormDefinition.

#include "forms/form_binder.h"
#include "forms/form_definition.h"

namespace dlu {

class CTableForm : public FormBinder {
  public:
    CTableForm(CRadioData& data, const FormDefinition& definition) : FormBinder(data), definition_(definition) {}

    const FormDefinition& definition() const { return definition_; }
    void buildDescriptors() override { addRows(definition_.rows); }
    void afterCommit(int item) override {
        if (definition_.hooks.afterCommit) definition_.hooks.afterCommit(*this, item);
    }
    bool onSpin(int item, int delta) override {
        return definition_.hooks.onSpin && definition_.hooks.onSpin(*this, item, delta);
    }
    void updateStates(int item, bool loading) override {
        if (definition_.hooks.stateRule) definition_.hooks.stateRule(*this, item, loading);
    }

  private:
    const FormDefinition& definition_;
};

}  // namespace dlu
