/*
 * Binds the controls of a form window to the items of a CRadioData. A descriptor table links
 * controls to items, pages and Tab stops; it is filled from FormRow tables or added directly.
 * Overridable hooks (getValue, setValue, getChoices, normaliseText, parseText, formatValue and
 * others) read and write the data. Each control event handler runs beforeCommit, commits the
 * control into the data, reads the stored value back into the control, then runs afterCommit and
 * reports the edit to the host through committed. startUp attaches the window, hides every page
 * but the first and loads the first page; loadAll refreshes the current page and the grids.
 */
#include "forms/form_binder.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "model/codecs.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "model/text_source.h"

namespace dlu {

namespace {

// The kinds focusControl gives the focus to. Push buttons are handled apart; labels, spin buttons,
// frames, pictures and separators never take it.
bool takesFocus(int kind) {
    switch (kind) {
        case kEdit:
        case kComboBox:
        case kCustomText:
        case kRadio:
        case kCheckBox:
        case kListBox:
        case kFocusOnly:
        case kSlider:
        case kGrid:
        case kTabControl:
            return true;
        default:
            return false;
    }
}

}  // namespace

FormBinder::FormBinder(CRadioData& data) : data_(data) {}
FormBinder::FormBinder() : data_(CRadioData::instance()) {}
FormBinder::~FormBinder() = default;

// A typed list text read as a signed decimal number; junk reads as far as it
// is a number, and long runs saturate.
int FormBinder::signedValue(const std::string& text) {
    // "  -12x" reads as -12. "99999999999" stops at INT_MAX+1 and clamps to INT_MAX, while the
    // negative form lands on INT_MIN.
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > INT_MAX) {
            v = static_cast<int64_t>(INT_MAX) + 1;
            break;
        }
    }
    if (negative) v = -v;
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

// The fallback when parseText cannot read a typed text.
int FormBinder::digitValue(const std::string& text) {
    return digitsToInt(text);
}

void FormBinder::addDescriptors(std::span<const ControlDescriptor> rows) {
    descriptors_.insert(descriptors_.end(), rows.begin(), rows.end());
}

// The rows are kept as given, for itemShown, applyRows and itemCaption, next to what they expand
// to.
void FormBinder::addRows(std::span<const FormRow> rows) {
    ExpandedForm e = expandRows(rows);
    rows_.insert(rows_.end(), rows.begin(), rows.end());
    descriptors_.insert(descriptors_.end(), e.descriptors.begin(), e.descriptors.end());
    hints_.insert(hints_.end(), e.hints.begin(), e.hints.end());
    filters_.insert(filters_.end(), e.filters.begin(), e.filters.end());
}

// The first row for the item decides. An item with no row is shown.
bool FormBinder::itemShown(int item) const {
    for (const FormRow& r : rows_)
        if (r.item == item) return !r.shownWhen || r.shownWhen(data_);
    return true;
}

// The filters of the table, and the rows this image does not show hidden.
void FormBinder::applyRows() {
    for (const ExpandedForm::Filter& f : filters_)
        window_->setInputKind(f.control, f.input.kind, f.input.limit);
    // Rows shown in this image are skipped; the others are hidden and marked heldHidden so
    // showPage leaves them hidden.
    for (const FormRow& r : rows_) {
        if (!r.shownWhen || r.shownWhen(data_)) continue;
        // Hidden for good: switching pages must not show them again.
        for (int id : {r.label.control, r.control.id, r.spin}) {
            // An id of 0 or less means the row has no such control.
            if (id <= 0) continue;
            window_->setVisible(id, false);
            for (ControlDescriptor& d : descriptors_)
                if (d.control == id) d.heldHidden = 1;
        }
        if (r.item != kNoItem) setFocusStop(r.item, false);
    }
}

// An explicit spinRanges_ entry wins. Otherwise the step is the item's scale when above 1, else 1,
// and the bounds come from the item definition. An item without a definition gets the default
// SpinRange.
FormBinder::SpinRange FormBinder::spinRange(int item) const {
    if (auto it = spinRanges_.find(item); it != spinRanges_.end()) return it->second;
    SpinRange r;
    if (const ItemDef* def = findItem(dataItem(item))) {
        r.step = def->scale > 1 ? def->scale : 1;
        r.minimum = def->lowest();
        r.maximum = def->highest();
    }
    return r;
}

// Any change reloads the whole current page, whichever item it was.
void FormBinder::imageChanged(const ImageChange& /*change*/) {
    loadAll(0);
}

void FormBinder::notifyOthers(int item, int index) {
    if (host_) host_->imageChanged({.item = item, .index = index, .from = command_}, this);
}

void FormBinder::committed(int item) {
    if (host_) host_->editCommitted(*this, item);
}

// Looks for the label text first, then the control's own text, then the grid's heading cell. The
// last resort is the item's name with hyphens turned into spaces. cleaned drops '&' characters and
// trailing colons and spaces, so "&Own ID:" becomes "Own ID".
std::string FormBinder::itemCaption(int item) const {
    auto cleaned = [](std::string text) {
        std::erase(text, '&');
        while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
        return text;
    };
    for (const FormRow& r : rows_)
        if (r.item == item && (r.label.text != 0 || r.control.text != 0))
            return cleaned(tx(r.label.text != 0 ? r.label.text : r.control.text));
    for (const GridDescriptor& g : grids_)
        for (size_t c = 0; c < g.items.size(); ++c)
            if (g.items[c] == item && window_)
                if (GridControl* control = window_->grid(g.control); control && g.headingRow)
                    return cleaned(control->cellText(0, g.firstColumn() + static_cast<int>(c)));
    if (const ItemDef* def = findItem(item); def && *def->name) {
        std::string name = def->name;
        std::replace(name.begin(), name.end(), '-', ' ');
        return name;
    }
    return {};
}

// ---- Control events. ----

void FormBinder::editDone(int item) {
    if (!window_ || !beforeCommit(item)) return;
    commitEdit(item, -1, 0);
    afterCommit(item);
    committed(item);
}

void FormBinder::spinClicked(int item, int delta) {
    if (!window_ || !beforeCommit(item)) return;
    // onSpin returns true when it handled the click itself. Otherwise the generic step runs within
    // spinRange.
    if (!onSpin(item, delta)) {
        const SpinRange r = spinRange(item);
        stepSpin(item, delta, r.step, r.minimum, r.maximum, 0);
    }
    afterCommit(item);
    committed(item);
}

void FormBinder::checkClicked(int item) {
    if (!window_ || !beforeCommit(item)) return;
    commitCheck(item, -1, 0);
    updateStates(item, false);
    afterCommit(item);
    committed(item);
}

void FormBinder::radioClicked(int item, int control) {
    if (!window_ || !beforeCommit(item)) return;
    commitRadio(item, control, 0);
    updateStates(item, false);
    afterCommit(item);
    committed(item);
}

void FormBinder::listChosen(int item, int list) {
    // item <= 0 also catches sharedListChosen when no item is being edited, since kNotEditing is
    // negative.
    if (!window_ || item <= 0 || !beforeCommit(item)) return;
    commitDropDown(item, list, -1, 0);
    updateStates(item, false);
    afterCommit(item);
    committed(item);
}

void FormBinder::sharedListChosen(int list) {
    listChosen(currentItem_, list);
}

void FormBinder::toneTextDone(int item, int list) {
    if (!window_ || !beforeCommit(item)) return;
    std::string text = window_->text(list);
    // "Off" and an empty box are written as they are; the data model reads them.
    if (!text.empty() && text != getText(kTextOff)) normaliseText(item, text);
    // The value is -1 here, so the text alone carries what was chosen or typed.
    setTyped(item, -1, text, -1, 0);
    afterCommit(item);
    committed(item);
}

const ControlDescriptor* FormBinder::findByItem(int item) const {
    for (const ControlDescriptor& d : descriptors_)
        if (d.item == item) return &d;
    return nullptr;
}

const ControlDescriptor* FormBinder::findByControl(int control) const {
    for (const ControlDescriptor& d : descriptors_)
        if (d.control == control) return &d;
    return nullptr;
}

const GridDescriptor* FormBinder::findGrid(int control) const {
    for (const GridDescriptor& g : grids_)
        if (g.control == control) return &g;
    return nullptr;
}

// ---- Default hooks: the item tables of CRadioData. ----

bool FormBinder::getValue(int item, int& value, std::string& text, int index, int /*context*/) {
    // A negative index reads entry 0. When the item is not ok, value and text are left as the
    // caller set them.
    ItemValue v = data_.getItem(dataItem(item), index < 0 ? 0 : index);
    if (!v.ok) return false;
    value = v.value;
    text = v.text;
    return true;
}

bool FormBinder::setValue(int item, int value, const std::string& text, int index,
                          int /*context*/) {
    // A negative index writes entry 0, as getValue reads it.
    int at = index < 0 ? 0 : index;
    // While the image is being replaced, a commit changes nothing and is no error.
    if (data_.refusesEdits()) return true;
    // The data's message is cleared before the write and after a refusal is taken over, so a stale
    // refusal is never shown for a later commit.
    data_.message.clear();
    // While setTyped runs, the text is entered as typed; otherwise the value is stored.
    bool ok = valueTyped() ? data_.enterItemText(dataItem(item), text, at)
                           : data_.setItem(dataItem(item), value, at);
    if (!ok) {
        const Message refusal = data_.message;
        data_.message.clear();
        showRefusal(refusal);
    }
    return ok;
}

int FormBinder::getChoices(int item, ChoiceList& choices, int /*context*/) {
    choices = data_.itemChoices(dataItem(item), 0);
    return static_cast<int>(choices.size());
}

std::string FormBinder::getText(uint32_t id) {
    return tx(id);
}

void FormBinder::showMessage() {
    // While collecting_ is set, as for a paste of cells, messages are gathered to be reported
    // together instead of shown one by one.
    if (collecting_ && !message.empty()) {
        collecting_->push_back(message);
        return;
    }
    if (window_ && !message.empty()) window_->showMessage(message);
}

void FormBinder::showRefusal(const Message& refusal) {
    // Keeps the owner that attach set to the window.
    const void* owner = message.owner;
    message = refusal;
    message.owner = owner;
    showMessage();
}

bool FormBinder::setTyped(int item, int value, const std::string& text, int index, int context) {
    // The notice is cleared before the write and again after it, so only what this write left is
    // reported.
    typed_ = true;
    data_.notice.clear();
    bool ok = setValue(item, value, text, index, context);
    typed_ = false;
    // What was stored is not what was typed: said where it does not stop
    // the work (a paste of cells reports its refusals on its own).
    if (!data_.notice.empty() && !collecting_) {
        const std::string caption = itemCaption(item);
        const std::string note = messageText(data_.notice);
        statusNote(caption.empty() ? note : caption + ": " + note);
    }
    data_.notice.clear();
    return ok;
}

void FormBinder::statusNote(const std::string& text) {
    if (host_) host_->statusNote(text);
}

// ---- Start-up and loading. ----

void FormBinder::attach(FormWindow* window) {
    window_ = window;
    message.owner = window;
}

void FormBinder::startUp(FormWindow& window, int defaultHelp) {
    attach(&window);
    // Descriptors from addDescriptors or addRows are kept; buildDescriptors runs only when none
    // were added.
    if (descriptors_.empty()) buildDescriptors();
    fitParent();
    // Every page but the first starts hidden.
    std::vector<int> pages;
    // Collects each page number other than 0 and kAllPages once.
    for (const ControlDescriptor& d : descriptors_)
        if (d.page != kAllPages && d.page != 0 &&
            std::find(pages.begin(), pages.end(), d.page) == pages.end())
            pages.push_back(d.page);
    for (int p : pages) showPage(p, false);
    currentPage_ = 0;
    // The order is beforeStart, then initialise, which sets labels, hidden rows, filters and
    // lists, then loadAll, then started.
    beforeStart();
    initialise(defaultHelp);
    loadAll(0);
    started();
}

void FormBinder::applyLabels() {
    if (!window_) return;
    for (const ControlDescriptor& d : descriptors_)
        if (d.label != 0 && d.control != 0) window_->setText(d.control, getText(d.label));
}

void FormBinder::initialise(int defaultHelp) {
    if (!window_) return;
    applyLabels();
    applyRows();
    setupTabs();
    setupInputs();
    setupToneLists();
    setupExtra1();
    setupExtra2();
    setupGrids();
    setupExtra3();
    setupExtra4();
    // States are updated last, once every control has been set up.
    updateStates(0, true);
    defaultHelp_ = defaultHelp;
}

void FormBinder::showValue(const ControlDescriptor& d, int value, const std::string& text) {
    switch (d.kind) {
        case kStatic:
        case kEdit:
            window_->setText(d.control, text);
            break;
        case kComboBox:
            // A combo box is selected by its exact text, not by value.
            window_->listSelectExact(d.control, text);
            break;
        case kCustomText:
            showCustom(d.control, text);
            break;
        case kRadio:
            // A radio item's value is the control id of its chosen button, as commitRadio stores
            // it.
            window_->setChecked(d.control, value == d.control ? 1 : 0);
            break;
        case kCheckBox:
            window_->setChecked(d.control, value);
            break;
        case kSlider:
            window_->setSliderPosition(d.control, value);
            break;
        case kCustomText2:
            showCustom2(d.control, text);
            break;
        default:
            break;
    }
}

void FormBinder::loadAll(int context) {
    if (!window_) return;
    updateStates(0, true);
    for (const ControlDescriptor& d : descriptors_) {
        if (d.item == kNoItem) continue;
        // Controls on other pages are loaded when switchPage shows them.
        if (d.page != currentPage_ && d.page != kAllPages) continue;
        int value = 0;
        std::string text;
        getValue(d.item, value, text, -1, context);
        showValue(d, value, text);
    }
    for (const GridDescriptor& g : grids_) loadGrid(g.control, context);
    afterLoad(context);
}

bool FormBinder::preTranslate(const WindowMessage& msg) {
    switch (msg.type) {
        case WindowMessage::KeyDown:
            return onKeyDown(msg);
        case WindowMessage::LeftButtonDown:
            return onLeftButtonDown(msg);
        case WindowMessage::Private:
            // True blocks the message: a close request is held back when validate fails.
            return msg.key == kMsgCloseRequest && !validate();
        default:
            return false;
    }
}

void FormBinder::fitParent() {
    if (window_) window_->fitParent();
}

// ---- Committing edits. ----

void FormBinder::commitEdit(int item, int index, int context) {
    if (!window_) return;
    const ControlDescriptor* d = findByItem(item);
    if (!d || d->kind != kEdit || !window_->hasControl(d->control)) return;
    std::string text = window_->text(d->control);
    normaliseText(item, text);
    int value = 0;
    // When parseText cannot read the text, its digits give the value.
    if (!parseText(item, text, value)) value = digitValue(text);
    setTyped(item, value, text, index, context);
    std::string shown;
    // The stored value is read back, so the box shows what the data kept: a refused edit shows the
    // old value and a normalised one its stored form.
    getValue(item, value, shown, index, context);
    window_->setText(d->control, shown);
    currentItem_ = kNotEditing;
}

void FormBinder::stepSpin(int item, int delta, int step, int minimum, int maximum, int context) {
    if (!window_ || item < 1) return;
    const ControlDescriptor* d = findByItem(item);
    if (!d || d->kind != kEdit || !window_->hasControl(d->control)) return;
    std::string text = window_->text(d->control);
    normaliseText(item, text);
    int value = 0;
    if (!parseText(item, text, value)) value = digitValue(text);
    // int64_t keeps v + step from overflowing before the clamp.
    int64_t v = value;
    // A negative delta counts up and a positive one down, and each wraps. With a range of 0 to 10
    // and step 1: 10 with delta -1 gives 0, 0 with delta +1 gives 10, and 5 with delta +1 gives 4.
    // A value outside the range goes to the bound the step starts from.
    if (delta < 0) {
        v = (v >= maximum || v < minimum) ? minimum : v + step;
    } else if (delta > 0) {
        v = (v > minimum && v <= maximum) ? v - step : maximum;
    }
    value = static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
    // formatValue falls back to plain decimal.
    if (!formatValue(item, value, text)) text = std::to_string(value);
    // The text is written through setValue, not setTyped, so no notice is reported for a step.
    setValue(item, value, text, -1, context);
    text.clear();
    getValue(item, value, text, -1, context);
    window_->setText(d->control, text);
    window_->selectAllText(d->control);
}

void FormBinder::commitCheck(int item, int index, int context) {
    if (!window_) return;
    const ControlDescriptor* d = findByItem(item);
    if (!d || d->kind != kCheckBox || !window_->hasControl(d->control)) return;
    int value = window_->checkState(d->control) ? 1 : 0;
    setValue(item, value, "", index, context);
    std::string text;
    getValue(item, value, text, index, context);
    window_->setChecked(d->control, value);
}

void FormBinder::commitSlider(int item, int context) {
    if (!window_) return;
    const ControlDescriptor* d = findByItem(item);
    if (!d || d->kind != kSlider || !window_->hasControl(d->control)) return;
    int value = window_->sliderPosition(d->control);
    setValue(item, value, "", -1, context);
    std::string text;
    getValue(item, value, text, -1, context);
    window_->setSliderPosition(d->control, value);
    committed(item);
}

void FormBinder::commitRadio(int item, int control, int context) {
    if (!window_) return;
    const ControlDescriptor* d = findByControl(control);
    // The clicked control must be a radio button of this very item.
    if (!d || d->kind != kRadio || d->item != item) return;
    setValue(item, control, "", -1, context);
    int value = 0;
    std::string text;
    getValue(item, value, text, -1, context);
    // Every button of the item is re-checked from the stored value, so a refused choice puts the
    // old check mark back.
    for (const ControlDescriptor& r : descriptors_)
        if (r.item == item && r.kind == kRadio)
            window_->setChecked(r.control, value == r.control ? 1 : 0);
}

void FormBinder::stepSlider(int item, int delta, int context) {
    if (!window_) return;
    const ControlDescriptor* d = findByItem(item);
    if (!d || d->kind != kSlider || !window_->hasControl(d->control)) return;
    int position = window_->sliderPosition(d->control);
    // A negative delta moves one position up and a positive one down, with the range left to the
    // data.
    int value = delta < 0 ? position + 1 : position - 1;
    setValue(item, value, "", -1, context);
    std::string text;
    getValue(item, value, text, -1, context);
    window_->setSliderPosition(d->control, value);
}

// ---- The shared drop-down list. ----

void FormBinder::openDropDown(int item, int list, int display, int context) {
    if (!window_ || item <= 0 || list <= 0 || display <= 0) return;
    if (!window_->hasControl(list) || !window_->hasControl(display)) return;
    // currentItem_ and openList_ tell closeDropDown and commitFocused which item the open list
    // edits.
    currentItem_ = item;
    openList_ = list;
    window_->moveTo(list, window_->rect(display));
    ChoiceList choices;
    // The list is refilled only when there are choices; otherwise it keeps its last entries.
    if (getChoices(item, choices, context) > 0) {
        window_->listClear(list);
        for (const Choice& c : choices) window_->listAdd(list, getText(c.textId), c.value);
    }
    int value = 0;
    std::string text;
    getValue(item, value, text, -1, context);
    window_->listSelectExact(list, text);
    window_->setVisible(list, true);
    window_->setEnabled(list, true);
    window_->setFocus(list);
    // The list takes the display control's place until closeDropDown shows it again.
    window_->setVisible(display, false);
}

void FormBinder::commitDropDown(int item, int list, int index, int context) {
    if (!window_ || item <= 0 || !window_->hasControl(list)) return;
    int selected = window_->listSelection(list);
    int value = 0;
    std::string text;
    // No selection means the text was typed into the list's edit box. It is read as a signed
    // number and stored through setTyped, so notices are reported; a chosen entry stores its data
    // and text.
    bool typed = selected < 0;
    if (typed) {
        text = window_->text(list);
        normaliseText(item, text);
        value = signedValue(text);
    } else {
        value = window_->listEntryData(list, selected);
        text = window_->listEntryText(list, selected);
    }
    if (typed)
        setTyped(item, value, text, index, context);
    else
        setValue(item, value, text, index, context);
    text.clear();
    getValue(item, value, text, index, context);
    window_->listSelectExact(list, text);
}

int FormBinder::closeDropDown(int list, bool copyText) {
    if (!window_ || !window_->hasControl(list) || !window_->isVisible(list)) return kNoItem;
    // The return value is the item the list edited, or kNoItem when the list was not open or its
    // item has no control.
    const ControlDescriptor* d = findByItem(currentItem_);
    if (!d || !window_->hasControl(d->control)) {
        // Nothing to copy into, but the list must not stay open over the form.
        window_->setVisible(list, false);
        openList_ = 0;
        return kNoItem;
    }
    if (copyText) {
        int selected = window_->listSelection(list);
        window_->setText(d->control, selected >= 0 ? window_->listEntryText(list, selected)
                                                   : window_->text(list));
    }
    window_->setVisible(list, false);
    window_->setVisible(d->control, true);
    // lastItem_ lets onActivate return the focus to this item.
    lastItem_ = currentItem_;
    currentItem_ = kNotEditing;
    openList_ = 0;
    return lastItem_;
}

void FormBinder::fillToneList(int list) {
    if (!window_ || !window_->hasControl(list)) return;
    window_->listClear(list);
    for (const ToneListEntry& e : toneListEntries(getText(kTextOff)))
        window_->listAdd(list, e.text, e.word);
}

void FormBinder::tabAfterClose(int item, bool shiftHeld) {
    // Acts only when tabFlag is set, and clears it afterwards.
    if (!window_ || !tabFlag) return;
    moveFocus(item, shiftHeld);
    tabFlag = false;
    window_->setDefaultButton(kHelpButton, false);
}

// ---- Pages and focus. ----

// A shared drop-down list or an in-place editor floats over the form: it is
// shown only while an item is chosen or a cell edited in it, never by
// switching pages.
static bool floatsOverForm(const ControlDescriptor& d) {
    // Only combo boxes and edit boxes with no item of their own float over the form.
    return (d.kind == kComboBox || d.kind == kEdit) && d.item == kNoItem;
}

// The controls of every page (the tab strip, Close, Help) belong to the page
// that comes next as well: hiding a page leaves them standing, so a window
// that hides its other pages at start-up keeps them, and the tab strip keeps
// the focus across a switch.
void FormBinder::showPage(int page, bool show) {
    if (!window_) return;
    for (const ControlDescriptor& d : descriptors_) {
        // Hiding touches the page's own controls only; showing touches them and every kAllPages
        // control. showPage(2, false) therefore leaves Close standing, while showPage(2, true)
        // shows it.
        if (d.page != page && (d.page != kAllPages || !show)) continue;
        if (show && (d.heldHidden || floatsOverForm(d))) continue;
        if (d.control != 0) window_->setVisible(d.control, show);
    }
}

void FormBinder::switchPage(int newPage, int focusControl, int context) {
    if (!window_ || focusControl <= 0) return;
    // The focus goes to focusControl before the old page is hidden.
    window_->setFocus(focusControl);
    showPage(currentPage_, false);
    currentPage_ = newPage;
    showPage(newPage, true);
    loadAll(context);
}

void FormBinder::focusControl(const ControlDescriptor& d) {
    if (d.kind == kPushButton) {
        window_->setDefaultButton(d.control, true);
        window_->setFocus(d.control);
    } else if (takesFocus(d.kind)) {
        window_->setFocus(d.control);
    }
}

void FormBinder::moveFocus(int item, bool backwards) {
    if (!window_) return;
    const int n = static_cast<int>(descriptors_.size());
    int start = -1;
    for (int i = 0; i < n && start < 0; ++i)
        if (descriptors_[i].item == item) start = i;
    if (start < 0) return;
    const int startControl = descriptors_[start].control;
    const int startPage = descriptors_[start].page;
    for (int k = 1; k < n; ++k) {
        // Walks the table in a circle from the item's descriptor. With n = 5 and a start of 3,
        // forward visits 4, 0, 1 and 2, and backwards visits 2, 1, 0 and 4.
        const ControlDescriptor& d = descriptors_[(start + (backwards ? n - k : k)) % n];
        // Reaching another descriptor of the same control means the walk found no stop and ends.
        if (d.control == startControl) return;
        if (!d.focusStop) continue;
        // Shift+Tab does not compare pages, so it may land on another page.
        if (!backwards && d.page != startPage && d.page != kAllPages) continue;
        focusControl(d);
        return;
    }
}

void FormBinder::focusFirstOnPage(int page) {
    if (!window_) return;
    for (const ControlDescriptor& d : descriptors_) {
        if (d.page != page && d.page != kAllPages) continue;
        // Only controls with focusStop exactly 1 that are not held hidden and have a control are
        // candidates. Of these, only edit boxes, check boxes and grids take the focus here.
        if (d.focusStop != 1 || d.heldHidden || d.control == 0) continue;
        if (d.kind != kEdit && d.kind != kCheckBox && d.kind != kGrid) continue;
        window_->setFocus(d.control);
        return;
    }
}

void FormBinder::onActivate(int dropDownList) {
    if (!window_) return;
    // When the window comes back with the focus on the drop-down list, the focus goes back to the
    // item last edited through it, if that item is on this page.
    if (window_->focusedControl() == dropDownList) {
        const ControlDescriptor* d = findByItem(lastItem_);
        if (d && (d->page == currentPage_ || d->page == kAllPages)) {
            window_->setFocus(d->control);
            return;
        }
    }
    focusFirstOnPage(currentPage_);
}

bool FormBinder::setFocusStop(int item, bool on) {
    // A control this image does not show stays out of Tab navigation.
    on = on && itemShown(item);
    for (ControlDescriptor& d : descriptors_)
        if (d.item == item) {
            d.focusStop = on ? 1 : 0;
            return true;
        }
    return false;
}

int FormBinder::helpIdFor(int control) const {
    for (const ControlDescriptor& d : descriptors_)
        if ((d.control == control || d.item == currentItem_) && d.help != kNoHelp) return d.help;
    for (const GridDescriptor& g : grids_)
        for (size_t i = 0; i < g.items.size() && i < g.help.size(); ++i)
            if (g.items[i] == currentItem_ && g.help[i] != kNoHelp) return g.help[i];
    return defaultHelp_;
}

void FormBinder::showReadOnlyValue(int item, int control, int context) {
    if (!window_) return;
    const ControlDescriptor* d = findByControl(control);
    if (!d || d->kind != kStatic || !window_->hasControl(control)) return;
    int value = 0;
    std::string text;
    // An item the data cannot read shows the unknown-data text.
    if (!getValue(item, value, text, -1, context)) text = tx(kOwnUnknownData);
    window_->setText(control, text);
}

// ---- Closing. ----

bool FormBinder::mayClose() {
    if (!window_) return true;
    WindowMessage close;
    close.type = WindowMessage::Private;
    close.key = kMsgCloseRequest;
    // Sends a close request through preTranslate, so overrides of it decide too.
    return !preTranslate(close);
}

void FormBinder::commitFocused(int context) {
    if (!window_) return;
    int focused = window_->focusedControl();
    if (focused == 0) return;
    // An open cell editor or drop-down list is closed with its text kept before ordinary controls
    // are tried.
    if (cellEditor_ && focused == cellEditor_ && window_->isVisible(cellEditor_)) {
        endCellEdit(cellGrid_, cellEditor_, true, context);
        return;
    }
    if (openList_ && focused == openList_) {
        closeDropDown(openList_, true);
        return;
    }
    const ControlDescriptor* d = findByControl(focused);
    if (!d || d->item == kNoItem) return;
    if (d->kind == kEdit) editDone(d->item);
    for (const ControlHint& h : hints_)
        if (h.control == d->control && h.toneList) toneTextDone(d->item, d->control);
}

// The earlier setting is restored on destruction, so nested replacements keep the outer one. While
// it lasts, setValue returns true and changes nothing.
ImageReplacement::ImageReplacement(CRadioData& data) : data_(data), before_(data.refusesEdits()) {
    data_.setRefuseEdits(true);
}
ImageReplacement::~ImageReplacement() {
    data_.setRefuseEdits(before_);
}

}  // namespace dlu
