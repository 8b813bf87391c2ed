// dlu310r-cli items, get, set and diff: every item row of the image as text.
//
// An item is named by its code or its readable name, a repeated item's entry
// by ":INDEX" (0-based: channel record, grid row, fleet entry, port). Texts
// are what the item's window shows; `set` enters a text as if it were typed
// into that window. get and diff only read.

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/comparison.h"
#include "app/data_file.h"
#include "cli/cli.h"
#include "i18n/display_text.h"
#include "model/item_ref.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"
#include "model/text_source.h"
#include "views/form_index.h"
#include "forms/input_char.h"
#include "views/item_input.h"

namespace dlu::cli {

namespace {

std::string label(const ItemDef& def, int index) {
    std::string s = std::to_string(def.code);
    if (isRepeated(def)) s += ":" + std::to_string(index);
    return s + " " + def.name;
}

std::string shown(const std::string& text) {
    return toDisplayUtf8(text);
}

// A secret (a password, the recovery number) is shown as set or not set
// unless the user asks for its characters.
std::string valueText(const ItemDef& def, const ItemValue& v, bool showSecrets) {
    if (def.secret && !showSecrets) return v.text.empty() ? "not set" : "set";
    return shown(v.text);
}

bool offers(const CRadioData& data, const ItemDef& def, int index, int value) {
    if (def.show == Show::OnOff) return value == 0 || value == 1;
    const ChoiceList list = data.itemChoices(def.code, index);
    return std::any_of(list.begin(), list.end(), [&](const Choice& c) { return c.value == value; });
}

// A stored value that the item's list does not offer (a key function of
// Sendral on an MDC-1200 image, say) has no text of its own: the raw value
// is printed, and why it is not offered.
std::string notOfferedText(const CRadioData& data, const ItemDef& def, int index, const ItemValue& v) {
    if (v.ok || (def.show != Show::Choices && def.show != Show::OnOff) || itemBytes(def, index).size == 0 ||
        offers(data, def, index, v.value))
        return {};
    for (int option : {kSignalingSendral, kSignalingMdc1200, kSignalingFiveTone}) {
        if (option == data.signalingOption()) continue;
        CRadioData other;
        other.loadImage(data.image());
        other.setSignalingOption(option);
        if (offers(other, def, index, v.value))
            return std::to_string(v.value) + " (not offered with this signaling option)";
    }
    return std::to_string(v.value) + " (not offered)";
}

void printValue(const CRadioData& data, const ItemDef& def, int index, bool showSecrets) {
    const ItemValue v = data.getItem(def.code, index);
    std::string text = notOfferedText(data, def, index, v);
    if (text.empty()) text = valueText(def, v, showSecrets);
    std::printf("%s = %s\n", label(def, index).c_str(), text.c_str());
}

// Every row of a window, in table order; the windows in their order.
std::vector<const ItemDef*> itemsInWindowOrder() {
    std::vector<const ItemDef*> rows;
    const std::vector<const ItemDef*> all = allItems();
    for (ItemWindow w : windowOrder())
        for (const ItemDef* def : all)
            if (def->window == w) rows.push_back(def);
    return rows;
}

std::string choicesText(const ChoiceList& choices) {
    std::string s;
    for (const Choice& c : choices) {
        if (!s.empty()) s += ", ";
        s += std::to_string(c.value) + " \"" + shown(tx(c.textId)) + "\"";
    }
    return s;
}

// What an item takes, for `items`: its range, special texts or choices.
// Choices that depend on the image are shown for a Sendral LM-4402 (M).
std::string rangeText(const ItemDef& def, const CRadioData& sample) {
    std::string s;
    switch (def.show) {
        case Show::Chars:
            return "text, up to " + std::to_string(def.field.width) + " characters";
        case Show::OnOff:
            return "\"" + shown(tx(def.offText)) + "\" or \"" + shown(tx(def.onText)) + "\"";
        case Show::Choices:
            s = choicesText(plainChoices(def, sample, 0));
            return def.choicesFor ? s + " (depends on the image)" : s;
        case Show::Number:
            break;
    }
    if (def.get || def.set) {
        if (def.min == 0 && def.max == 0) return "(own rules)";
    }
    s = std::to_string(def.lowest()) + ".." + std::to_string(def.highest());
    if (def.zeroText) s += ", 0 is \"" + shown(tx(def.zeroText)) + "\"";
    return s;
}

bool openImage(CRadioData& data, const std::string& path, const ParsedOptions& opts) {
    return openDataFile(data, path, opts.value("--password-file"));
}

// What an item's window takes: its box's filter, then the item's range.
std::string takesText(const ItemDef& def, const CRadioData& data) {
    std::string filter;
    if (const std::optional<Input> input = itemInput(def.code)) filter = inputKindText(input->kind);
    const std::string range = rangeText(def, data);
    if (filter.empty()) return range;
    if (def.show == Show::Chars) return filter + ", up to " + std::to_string(def.field.width) + " characters";
    return def.show == Show::Number ? filter + ", " + range : filter;
}

bool failedSet(const ItemDef& def, int index, const std::string& text, const CRadioData& data,
               const Message& why) {
    // A refusal always says why: the hook's message, else what the field takes.
    const std::string reason = why.empty() ? "the field takes " + takesText(def, data)
                                           : shown(messageText(why));
    std::fprintf(stderr, "dlu310r-cli: %s: '%s' refused: %s\n", label(def, index).c_str(),
                 def.secret ? "(not shown)" : text.c_str(), reason.c_str());
    return false;
}

// The text as the item's edit box would take it, typed key by key: what
// the window's filter refuses is refused here as well.
std::optional<std::string> throughWindowFilter(const CRadioData& data, const ItemDef& def,
                                               int index, const std::string& text) {
    // What the box shows is no typing of the user's: the value as it stands,
    // and a zero's text ("Off"), which the box shows and clears to 0.
    if (const ItemValue now = data.getItem(def.code, index); now.ok && now.text == text) return text;
    if (def.zeroText && text == tx(def.zeroText)) return text;
    const std::optional<Input> input = itemInput(def.code);
    // Kinds 13 and 14 take the first letters of their window's own list.
    if (!input || input->kind == 13 || input->kind == 14) return text;
    CInputChar filter;
    filter.setKind(input->kind);
    filter.setLimit(input->limit);
    return typedThrough(filter, text);
}

// Enters one text; a warning (the value stored all the same, like a
// frequency outside the band) is printed and is no refusal.
bool enter(CRadioData& data, const ItemDef& def, int index, const std::string& given) {
    const std::optional<std::string> typed = throughWindowFilter(data, def, index, given);
    if (!typed) {
        data.message.clear();
        return failedSet(def, index, given, data, {});
    }
    const std::string& text = *typed;
    switch (enterItem(data, def, index, text)) {
        case EntryResult::stored:
            return true;
        case EntryResult::storedWithWarning:
            if (!data.message.empty())
                std::fprintf(stderr, "dlu310r-cli: %s: %s\n", label(def, index).c_str(),
                             shown(messageText(data.message)).c_str());
            return true;
        case EntryResult::refused:
            break;
    }
    return failedSet(def, index, given, data, data.message);
}

}  // namespace

static int runItems(const ParsedOptions& opts) {
    const std::optional<std::string> window = opts.value("--window");
    if (window) {
        const auto order = windowOrder();
        if (std::none_of(order.begin(), order.end(), [&](ItemWindow w) { return windowName(w) == *window; })) {
            std::string names;
            for (ItemWindow w : order) names += std::string(names.empty() ? "" : ", ") + std::string(windowName(w));
            return usageError("no window '" + *window + "'; the windows are " + names, "items");
        }
    }
    CRadioData sample;
    sample.newImage(modelEntry(0).identity(0), 1, true);
    for (const ItemDef* def : itemsInWindowOrder()) {
        if (window && windowName(def->window) != *window) continue;
        std::printf("%5d%-3s %-32s %-18.*s %s\n", def->code, isRepeated(*def) ? ":i" : "", def->name,
                    static_cast<int>(windowName(def->window).size()), windowName(def->window).data(),
                    rangeText(*def, sample).c_str());
    }
    return kExitOk;
}

static int runGet(const ParsedOptions& opts) {
    if (opts.positional.empty()) return usageError("get needs a data file", "get");
    std::vector<ItemRef> refs;
    for (size_t i = 1; i < opts.positional.size(); ++i) {
        std::string error;
        std::optional<ItemRef> ref = parseItemRef(opts.positional[i], error);
        if (!ref) return usageError(error, "get");
        refs.push_back(*ref);
    }
    CRadioData data;
    if (!openImage(data, opts.positional[0], opts)) return kExitFailed;
    const bool showSecrets = opts.has("--show-secrets");

    if (refs.empty()) {
        // The whole image: every item the variant has, window by window;
        // entries that hold nothing (a free channel record) are left out.
        for (const ItemDef* def : itemsInWindowOrder())
            for (int i = 0; i < itemCount(*def, data); ++i)
                if (const ItemValue v = data.getItem(def->code, i);
                    v.ok || !notOfferedText(data, *def, i, v).empty())
                    printValue(data, *def, i, showSecrets);
        return kExitOk;
    }
    int status = kExitOk;
    for (const ItemRef& ref : refs) {
        int first = 0, last = 0;
        std::string error;
        if (!itemIndexes(ref, data, first, last, error)) {
            std::fprintf(stderr, "dlu310r-cli: %s\n", error.c_str());
            status = kExitFailed;
            continue;
        }
        for (int i = first; i <= last; ++i) printValue(data, *ref.def, i, showSecrets);
    }
    return status;
}

static int runSet(const ParsedOptions& opts) {
    std::optional<std::string> output = opts.value("-o");
    if (!output) output = opts.value("--output");
    if (!output || opts.positional.size() < 2)
        return usageError("set needs a data file, at least one ITEM=TEXT and -o OUT.dat", "set");
    struct Assignment {
        ItemRef ref;
        std::string text;
    };
    std::vector<Assignment> assignments;
    for (size_t i = 1; i < opts.positional.size(); ++i) {
        const std::string& a = opts.positional[i];
        const size_t eq = a.find('=');
        if (eq == std::string::npos) return usageError("'" + a + "' is not ITEM=TEXT", "set");
        std::string error;
        std::optional<ItemRef> ref = parseItemRef(std::string_view(a).substr(0, eq), error);
        if (!ref) return usageError(error, "set");
        if (isRepeated(*ref->def) && ref->index < 0)
            return usageError(std::to_string(ref->def->code) + " " + ref->def->name +
                                  " is repeated: name its entry as ITEM:INDEX", "set");
        assignments.push_back({*ref, a.substr(eq + 1)});
    }

    CRadioData data;
    if (!openImage(data, opts.positional[0], opts)) return kExitFailed;
    for (const Assignment& a : assignments) {
        int first = 0, last = 0;
        std::string error;
        if (!itemIndexes(a.ref, data, first, last, error)) {
            std::fprintf(stderr, "dlu310r-cli: %s\n", error.c_str());
            return kExitFailed;
        }
        if (!enter(data, *a.ref.def, first, a.text)) return kExitFailed;
    }
    if (!saveDataFile(data, *output, dataFilePasswordOf(opts.positional[0]))) return kExitFailed;
    for (const Assignment& a : assignments)
        printValue(data, *a.ref.def, std::max(a.ref.index, 0), false);
    return kExitOk;
}

static int runDiff(const ParsedOptions& opts) {
    if (opts.positional.size() != 2) return usageError("diff needs two data files", "diff");
    CRadioData a, b;
    // Like diff, trouble with a file is exit 2.
    if (!openImage(a, opts.positional[0], opts) || !openImage(b, opts.positional[1], opts)) return kExitUsage;
    // The rows the comparison window shows, as its text export writes them.
    const Comparison comparison = compareImages(a, b, registeredForms());
    std::fputs(comparisonText(comparison).c_str(), stdout);
    return comparison.empty() ? kExitOk : kExitFailed;
}

void addItemsCommand(CLI::App& cli) {
    addCommand(cli, {"items", "items [--window NAME]",
                     "list every item: code, name, window, range or choices",
                     {.withValue = {"--window"}, .flags = {}, .maxPositional = 0},
                     runItems});
}

void addGetCommand(CLI::App& cli) {
    addCommand(cli, {"get", "get [--password-file FILE] [--show-secrets] FILE.dat [ITEM[:INDEX] ...]",
                     "print items as their windows show them (all of them, window by window, when none is named); "
                     "passwords and the recovery number show as set or not set unless --show-secrets",
                     {.withValue = {"--password-file"}, .flags = {"--show-secrets"}, .maxPositional = 100000},
                     runGet});
}

void addSetCommand(CLI::App& cli) {
    addCommand(cli, {"set", "set [--password-file FILE] FILE.dat ITEM[:INDEX]=TEXT ... -o OUT.dat",
                     "enter texts into items as typed into their windows and write the result",
                     {.withValue = {"--password-file", "-o", "--output"}, .flags = {}, .maxPositional = 100000},
                     runSet});
}

void addDiffCommand(CLI::App& cli) {
    addCommand(cli, {"diff", "diff [--password-file FILE] A.dat B.dat",
                     "list the fields that differ, window by window, then differing bytes outside every item (exit 1 when they differ)",
                     {.withValue = {"--password-file"}, .flags = {}, .maxPositional = 2},
                     runDiff});
}

}  // namespace dlu::cli
