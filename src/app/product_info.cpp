/*
 * Fills the dialog's three lists from the model table and turns the user's choice into a Plan. The
 * name list holds each full name once. Choosing a name refills the band list with that name's
 * rows, and the signaling list with Sendral plus what the radio type of the name's first row
 * offers. plan() compares the chosen row with the row the image had when the dialog opened and
 * picks an action. apply() carries out that action on the image and then sets or converts the
 * signaling option, and signalingChanges() previews that conversion.
 */
#include "app/product_info.h"

#include <algorithm>

#include "model/channels.h"
#include "model/signaling_change.h"
#include "model/signaling_option.h"

namespace dlu {

ProductInfo::ProductInfo(CRadioData& data, char decimalSeparator)
    : data_(data), separator_(decimalSeparator) {
    // Each name is listed once, in the order it first appears in the table.
    for (int row = 0; row < modelCount(); ++row) {
        std::string name(modelEntry(row).fullName);
        if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
    }
    const int current = data_.modelEntryIndex();
    // When the image matches no row, the first name and its first band stay selected, and that row
    // becomes initialRow_.
    if (current >= 0) {
        auto it =
            std::find(names_.begin(), names_.end(), std::string(modelEntry(current).fullName));
        name_ = static_cast<int>(it - names_.begin());
    }
    int option = data_.signalingOption();
    // The reset is written to the image at once, even when the dialog is later cancelled.
    if (option != 0 && option != 2 && option != 3) {
        data_.setSignalingOption(0);
        option = 0;
    }
    fillLists(current >= 0 ? modelEntry(current).bandCode : -1, option);
    initialRow_ = selectedRow();
}

void ProductInfo::fillLists(int bandCode, int option) {
    bands_.clear();
    band_ = 0;
    const std::string& name = names_.at(static_cast<size_t>(name_));
    int firstType = -1;
    for (int row = 0; row < modelCount(); ++row) {
        const ModelEntry& e = modelEntry(row);
        if (e.fullName != name) continue;
        // The signaling list follows the radio type of the name's first row only.
        if (firstType < 0) firstType = e.radioType;
        std::string band(e.bandName);
        // With a ',' separator, every '.' in the band name is shown as ','.
        if (separator_ == ',') std::replace(band.begin(), band.end(), '.', ',');
        // A band code that is not found leaves the first band selected.
        if (e.bandCode == bandCode) band_ = static_cast<int>(bands_.size());
        bands_.push_back({band, e.bandCode});
    }

    signalings_.clear();
    signaling_ = 0;
    signalings_.push_back({kTextSendral, {}, 0});
    const bool mdc = capabilitiesFor(firstType).mdc1200;
    const bool fiveTone = capabilitiesFor(firstType).fiveTone;
    if (mdc) signalings_.push_back({0, "MDC-1200", 2});
    if (fiveTone) signalings_.push_back({kTextFiveTone, {}, 3});
    // An option the list does not offer leaves entry 0, Sendral, selected.
    for (size_t i = 0; i < signalings_.size(); ++i)
        if (signalings_[i].option == option) signaling_ = static_cast<int>(i);
}

void ProductInfo::selectName(int index) {
    if (index < 0 || index >= static_cast<int>(names_.size())) return;
    name_ = index;
    // The lists keep the current image's band and signaling where they can.
    const int current = data_.modelEntryIndex();
    // The option comes from the image, which the constructor has already limited to 0, 2 or 3.
    fillLists(current >= 0 ? modelEntry(current).bandCode : -1, data_.signalingOption());
}

void ProductInfo::selectBand(int index) {
    if (index >= 0 && index < static_cast<int>(bands_.size())) band_ = index;
}

void ProductInfo::selectSignaling(int index) {
    if (index >= 0 && index < static_cast<int>(signalings_.size())) signaling_ = index;
}

int ProductInfo::selectedRow() const {
    // An empty band list gives -1, and plan() then returns Action::None.
    if (bands_.empty()) return -1;
    return findModel(names_.at(static_cast<size_t>(name_)),
                     bands_.at(static_cast<size_t>(band_)).bandCode);
}

ProductInfo::Plan ProductInfo::plan() const {
    Plan p;
    const int row = selectedRow();
    if (row < 0) return p;
    const ModelEntry& chosen = modelEntry(row);
    p.signalingOption = signalings_.at(static_cast<size_t>(signaling_)).option;
    p.identity = chosen.identity();
    // Signaling option and the two no-password flags stay as the image has them.
    const Identity current = data_.identity();
    // Byte 6 takes its top two bits from the chosen model and its low six from the image: a chosen
    // 0x80 with an image 0x15 gives 0x95.
    p.identity[6] = static_cast<uint8_t>((p.identity[6] & 0xC0) | (current[6] & 0x3F));

    const bool wasFiveTone = data_.signalingOption() == kSignalingFiveTone;
    // Only a move into or out of 5-tone changes the layout; Sendral to MDC-1200 does not.
    const bool layoutChange = wasFiveTone != (p.signalingOption == kSignalingFiveTone);
    auto rebuild = [&] {
        p.action = Action::Rebuild;
        p.question = kTextRebuildImage;
        // The defaults that depend on the signaling option (the key
        // assignments) must be built for the option the user chose.
        setIdField(p.identity, kSignalingOptionField, p.signalingOption);
    };

    // With the same row the action is None or Rebuild. For None, apply() still sets or converts a
    // changed signaling option.
    if (row == initialRow_ || initialRow_ < 0) {
        if (layoutChange) rebuild();
        return p;
    }
    const ModelEntry& initial = modelEntry(initialRow_);
    const int oldType = initial.radioType, newType = chosen.radioType;
    // A move between radio type 2 and any other type always rebuilds.
    if ((oldType == 2 || newType == 2) && oldType != newType) {
        rebuild();
    } else if (layoutChange) {
        rebuild();
    } else if (initial.bandCode == chosen.bandCode && capabilitiesFor(oldType).channelCapacity == capabilitiesFor(newType).channelCapacity) {
        p.action = Action::SetIdentity;
    } else {
        p.action = Action::ClearChannels;
        p.question = kTextClearChannels;
    }
    return p;
}

void ProductInfo::apply(const Plan& p) {
    switch (p.action) {
        case Action::None:
            break;
        case Action::SetIdentity:
            data_.setIdentity(p.identity, true);
            data_.writeModelConstants();
            break;
        case Action::ClearChannels:
            // The channels are cleared through newImage. Unlike Rebuild, it passes 0 as the second
            // argument and rewrites the model constants afterwards.
            data_.newImage(p.identity, 0, true);
            data_.writeModelConstants();
            break;
        case Action::Rebuild:
            data_.newImage(p.identity, 1, true);
            break;
    }
    // The check runs after the action. A rebuilt image only has its option set, while a kept image
    // is converted through changeSignalingOption.
    const bool optionChanged = data_.signalingOption() != p.signalingOption;
    // A rebuilt image has the defaults of the new option; a kept one must
    // lose the settings the new option does not offer, now, before a write.
    if (optionChanged && p.action != Action::Rebuild)
        changeSignalingOption(data_, p.signalingOption);
    else
        data_.setSignalingOption(p.signalingOption);
}

std::vector<SettingChange> ProductInfo::signalingChanges(const Plan& p) const {
    // This is meant to be called before apply(), so it compares against the option the image holds
    // at that time.
    if (p.action == Action::Rebuild || p.signalingOption == data_.signalingOption()) return {};
    return signalingChangePreview(data_, p.signalingOption);
}

}  // namespace dlu
