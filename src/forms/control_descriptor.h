#pragma once
// One row per control of a form: which item the control shows, where it sits
// and how the keyboard reaches it. A form is its table of these plus the few
// hooks that are special to it.

#include <cstdint>

#include "model/text_source.h"

namespace dlu {

constexpr int kNoItem = -255;      // labels, buttons, spin buttons, frames
constexpr int kAllPages = -254;    // shown on every tab page
constexpr int kNotEditing = -252;  // current item after every commit or close
constexpr int kNoHelp = -249;      // the form's default help context applies

enum ControlKind : int32_t {
    kStatic = 0,
    kEdit = 1,
    kSpin = 2,
    kComboBox = 3,
    kCustomText = 4,
    kRadio = 5,
    kGroupBox = 6,
    kCheckBox = 7,
    kListBox = 8,
    kFocusOnly = 9,  // no control of its own, but it can take the focus
    kPushButton = 10,
    kPicture = 11,
    kSeparator = 12,
    kSlider = 13,
    kGrid = 14,
    kTabControl = 15,
    kCustomText2 = 16,
};

struct ControlDescriptor {
    int32_t item = kNoItem;
    int32_t control = 0;
    int32_t kind = kStatic;
    int32_t page = kAllPages;
    int32_t label = 0;       // text ID set as the control's text at start-up; 0 = none
    int32_t heldHidden = 0;  // page switching hides it but never shows it again
    int32_t focusStop = 0;   // takes part in Tab navigation
    int32_t help = kNoHelp;
};

// Controls every form view ends with.
constexpr int kCloseButton = 1136;
constexpr int kHelpButton = 3;
constexpr int kSharedDropDown = 1198;
constexpr int kCellEditor = 1197;

}  // namespace dlu
