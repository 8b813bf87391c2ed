/*
 * Builds the OK/Cancel warning shown before the signaling option changes, with one detail line per
 * setting change. Changed and dropped settings come first, in the order given. Channel settings
 * are prefixed with their zone and channel. Windows that disappear come after those, each listed
 * once. Setting and window names come from the registered form tables (windowTitle, itemLabel),
 * falling back to the definition's own name. The detail is cut at kMaxLines lines, followed by a
 * count of the rest.
 */
#include "views/setting_changes.h"

#include <algorithm>
#include <string>

#include "model/own_texts.h"
#include "model/signaling_option.h"
#include "model/text_source.h"
#include "views/form_index.h"

namespace dlu {

namespace {

// A long list is cut here; the rest is counted.
constexpr size_t kMaxLines = 30;

// Any option other than MDC-1200 or five-tone, unknown values included, takes the text of
// 10021001.
std::string optionName(int option) {
    switch (option) {
        case kSignalingMdc1200: return "MDC-1200";
        case kSignalingFiveTone: return tx(10028001);
        default: return tx(10021001);
    }
}

// The caption of the window that shows an item.
std::string windowTitle(int item) {
    // Registered forms are scanned in order, and the first window whose table has a row for the
    // item names it. A literal caption is preferred over the title text ID.
    for (const FormRegistration& reg : registeredForms())
        for (const FormRow& row : reg.form->rows)
            if (row.item == item)
                return reg.form->caption ? std::string(reg.form->caption) : tx(reg.form->title);
    // An empty string means no window lists the item; the caller then falls back to the
    // definition's name.
    return {};
}

// The label before an item's control in its window, or a check box's own
// caption; 0 when no window's table labels it.
uint32_t itemLabel(int item) {
    // Rows for the item that carry neither a label nor a control text are skipped, so a later
    // window can still supply the label.
    for (const FormRegistration& reg : registeredForms())
        for (const FormRow& row : reg.form->rows)
            if (row.item == item && (row.label.text || row.control.text))
                return row.label.text ? row.label.text : row.control.text;
    // 0 lets settingName fall back to the definition's name.
    return 0;
}

std::string settingName(const SettingChange& c) {
    const uint32_t label = itemLabel(c.def->code);
    // Trailing colons and spaces are trimmed, so a label such as "Volume: " becomes "Volume".
    std::string name = label ? tx(label) : std::string(c.def->name);
    while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
    // Repeated settings get their 1-based index, so index 2 becomes "Name 3". Channel settings
    // skip this because the zone and channel prefix added later identifies them.
    if (isRepeated(*c.def) && c.def->window != ItemWindow::Channels)
        name += " " + std::to_string(c.index + 1);
    return name;
}

}  // namespace

Message signalingChangeQuestion(int from, int to, const std::vector<SettingChange>& changes) {
    Message m;
    // An empty change list still asks OK/Cancel, with the second button as the default, using the
    // "nothing changes" text.
    m.set(changes.empty() ? kOwnSignalingChangeNothing : kOwnSignalingChangeQuestion,
          kCaptionWarning, kMsgOkCancel | kMsgIconWarning | kMsgDefault2);
    m.x = optionName(from);
    m.y = optionName(to);
    std::vector<std::string> lines, gone;
    for (const SettingChange& c : changes) {
        if (c.gone) {
            // Several items of one window yield the same line; the find below keeps only the
            // first.
            const std::string window = windowTitle(c.def->code);
            const std::string line = fillPlaceholders(tx(kOwnSignalingWindowGone),
                                                      window.empty() ? c.def->name : window, {});
            if (std::find(gone.begin(), gone.end(), line) == gone.end()) gone.push_back(line);
            continue;
        }
        // An empty after-value means the new option drops the setting; only the old value is
        // shown.
        std::string line = c.after.empty()
                               ? fillPlaceholders(tx(kOwnSignalingSettingDropped), settingName(c), c.before)
                               : fillPlaceholders(tx(kOwnSignalingSettingChange), settingName(c),
                                                  c.before, c.after);
        if (c.def->window == ItemWindow::Channels)
            line = fillPlaceholders(tx(kOwnSignalingChannelSetting), std::to_string(c.zone),
                                    std::to_string(c.channel), line);
        lines.push_back(std::move(line));
    }
    // Lines for windows that go are placed after every changed or dropped setting.
    lines.insert(lines.end(), gone.begin(), gone.end());
    // For example, 45 lines show the first 30 joined by newlines, then a "more" line carrying 15.
    const size_t shown = std::min(lines.size(), kMaxLines);
    for (size_t i = 0; i < shown; ++i) m.detail += (i ? "\n" : "") + lines[i];
    if (lines.size() > shown)
        m.detail += "\n" + fillPlaceholders(tx(kOwnSignalingMoreChanges),
                                            std::to_string(lines.size() - shown), {});
    return m;
}

}  // namespace dlu
