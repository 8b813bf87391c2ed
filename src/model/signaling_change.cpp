/*
 * Applies a change of the signaling option to an image and previews what that change would alter.
 * changeSignalingOption stores the option first, and then the channel, key and extended-function
 * corrections run in that order, each reading the option just stored. The preview runs the same
 * change on a scratch copy of the image and compares the shown text of each item before and after
 * it.
 */
#include "model/signaling_change.h"

#include <algorithm>

#include "model/channels.h"
#include "model/extended_function.h"
#include "model/key_items.h"
#include "model/radio_data.h"

namespace dlu {

void correctForSignalingOption(CRadioData& data) {
    applySignalingOptionChange(data);
    correctKeysForSignaling(data);
    correctExtendedFunction(data);
}

void changeSignalingOption(CRadioData& data, int option) {
    if (data.refusesEdits()) return;
    data.setSignalingOption(option);
    correctForSignalingOption(data);
}

std::vector<SettingChange> signalingChangePreview(const CRadioData& data, int option) {
    CRadioData after;
    after.loadImage(data.image());
    // The change runs on a copy loaded from the image, so data itself is never written by the
    // preview.
    changeSignalingOption(after, option);

    std::vector<SettingChange> channels, others;
    for (const ItemDef* def : allItems()) {
        if (def->window == ItemWindow::Model) continue;  // the option itself
        const int before = itemCount(*def, data), now = itemCount(*def, after);
        for (int i = 0; i < before; ++i) {
            const ItemValue va = data.getItem(def->code, i);
            if (!va.ok) continue;
            SettingChange c;
            c.def = def;
            c.index = i;
            c.before = va.text;
            if (i >= now) {
                c.gone = true;
            } else {
                const ItemValue vb = after.getItem(def->code, i);
                // A setting that reads the same before and after is skipped; one that cannot be
                // read afterwards is listed with an empty after text.
                if (vb.ok && vb.text == va.text) continue;
                c.after = vb.ok ? vb.text : std::string();
            }
            if (def->window == ItemWindow::Channels) {
                // Zone and channel come from the old image's record for index i, so a channel that
                // loses a setting still sorts under its own zone.
                const int at = recordOffset(i);
                c.channel = data.readByte(at);
                c.zone = data.readByte(at + 1);
                channels.push_back(std::move(c));
            } else {
                others.push_back(std::move(c));
            }
        }
    }
    // The stable sort orders by zone, then channel, and keeps item order inside each channel.
    std::stable_sort(channels.begin(), channels.end(), [](const SettingChange& a, const SettingChange& b) {
        return a.zone != b.zone ? a.zone < b.zone : a.channel < b.channel;
    });
    channels.insert(channels.end(), others.begin(), others.end());
    return channels;
}

}  // namespace dlu
