#pragma once
// A window's table, one row per line of its description: the item, its
// control, the spin button or the list that edits it, its label, what may be
// typed, its help context, its page and when it is shown. The row expands
// into the ControlDescriptors the binder works with, the layout hints of the
// Qt window and the input filters; the spin's step and range, the off text
// and the scale come from the item's own row in model/ and are not restated.

#include <cstdint>
#include <span>
#include <vector>

#include "forms/control_descriptor.h"
#include "forms/layout_hints.h"

namespace dlu {

class CRadioData;

// The control of a row: its ID, its kind and the text it carries itself
// (a check box's caption, a button's, a frame's title).
struct Ctl {
    int id = 0;
    int kind = kStatic;
    uint32_t text = 0;
    bool toneList = false;  // a drop-down list of "Off" and the tones
};
constexpr Ctl edit(int id, uint32_t text = 0) { return {id, kEdit, text}; }
constexpr Ctl check(int id, uint32_t text) { return {id, kCheckBox, text}; }
constexpr Ctl combo(int id) { return {id, kComboBox}; }
constexpr Ctl tones(int id) { return {id, kCustomText, 0, true}; }
constexpr Ctl value(int id) { return {id, kStatic}; }  // a read-only value
constexpr Ctl label(int id, uint32_t text) { return {id, kStatic, text}; }
constexpr Ctl frame(int id, uint32_t text = 0) { return {id, kGroupBox, text}; }
constexpr Ctl button(int id, uint32_t text) { return {id, kPushButton, text}; }
constexpr Ctl gridCtl(int id) { return {id, kGrid}; }

// The spin column: a spin button's control ID, or how else the value is chosen.
constexpr int kNoSpin = 0;
constexpr int kList = -1;  // a display field; focusing it opens the shared drop-down list
// A display field whose window keeps a drop-down list of another ID.
constexpr int listAt(int list) { return -list; }
constexpr int dropDownOf(int spin) { return spin == kList ? kSharedDropDown : -spin; }

// The label control standing before the row's control.
struct Label {
    int control = 0;
    uint32_t text = 0;
};

// The input filter of an edit box (kind and length limit).
struct Input {
    uint8_t kind = 0;
    uint8_t limit = 0;
};
constexpr Input none{};
constexpr Input freeText(int limit) { return {1, static_cast<uint8_t>(limit)}; }
constexpr Input digits(int limit) { return {2, static_cast<uint8_t>(limit)}; }
constexpr Input decimal(int limit) { return {3, static_cast<uint8_t>(limit)}; }
constexpr Input dtmf(int limit) { return {5, static_cast<uint8_t>(limit)}; }
constexpr Input hexNoF(int limit) { return {15, static_cast<uint8_t>(limit)}; }

// "Shown when": a small named predicate over the image's model state. A row
// whose predicate fails keeps its controls, hidden and out of Tab navigation.
using ShownWhen = bool (*)(const CRadioData&);
bool fiveTone(const CRadioData& d);     // signaling option 3
bool notFiveTone(const CRadioData& d);  // Sendral or MDC-1200
bool sendral(const CRadioData& d);      // signaling option 0
bool hasZoneTypes(const CRadioData& d);  // the radio type's zones carry a zone type
bool never(const CRadioData& d);        // the template holds it hidden

// Row flags for the few rows that differ from their kind's habit.
enum RowFlag : uint8_t {
    kNoStop = 1,      // not reached by Tab although its kind could be
    kHeldHidden = 2,  // page switching never shows it again; the state rule decides
};

struct FormRow {
    // The columns in the order of the tables; a row names only those it needs.
    constexpr FormRow(int item_, Ctl control_, int spin_ = kNoSpin, Label label_ = {},
                      Input input_ = {}, int help_ = kNoHelp, int page_ = kAllPages,
                      ShownWhen shownWhen_ = nullptr, uint8_t flags_ = 0)
        : item(item_),
          control(control_),
          spin(spin_),
          label(label_),
          input(input_),
          help(help_),
          page(page_),
          shownWhen(shownWhen_),
          flags(flags_) {}

    int item;
    Ctl control;
    int spin;
    Label label;
    Input input;
    int help;
    int page;
    ShownWhen shownWhen;
    uint8_t flags;
};

// The expansion of a table.
struct ExpandedForm {
    std::vector<ControlDescriptor> descriptors;
    std::vector<ControlHint> hints;  // display fields, tone lists
    struct Filter {
        int control;
        Input input;
    };
    std::vector<Filter> filters;
};
ExpandedForm expandRows(std::span<const FormRow> rows);

// Whether a kind of control takes part in Tab navigation by default.
bool stopsByDefault(int kind);

}  // namespace dlu
