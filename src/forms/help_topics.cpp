/*
 * Builds each window's field table for the help file. windowHelp starts the form's binder on a
 * PlainWindow and collects every shown row and grid column that has an item and a help context.
 * For each it fills in the caption, range text from the item's definition, the readable item name
 * and a description from the descriptions file. fieldTableHtml renders those fields as an HTML
 * table, and withFieldTables inserts each window's table into the help HTML under that window's
 * topic.
 */
#include "forms/help_topics.h"

#include <algorithm>
#include <set>

#include "forms/form_binder.h"
#include "forms/plain_window.h"
#include "model/items.h"
#include "model/message.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "model/text_source.h"

namespace dlu {

namespace {

// Replaces the four characters that matter in cell text and quoted attributes; every other byte is
// copied.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    // An empty list gives an empty string; parts join with a comma and a space.
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

std::string rangeText(const ItemDef& def, const CRadioData& data, int inputLimit) {
    // The range depends on how the item is shown: its choice texts, both the on and off texts, the
    // edit box's length limit, or, for numbers, the range line below.
    switch (def.show) {
        case Show::Choices: {
            std::vector<std::string> names;
            for (const Choice& c : plainChoices(def, data, 0)) names.push_back(tx(c.textId));
            return names.empty() ? std::string() : fillPlaceholders(tx(kOwnHelpChoices), joined(names), {});
        }
        case Show::OnOff:
            return fillPlaceholders(tx(kOwnHelpChoices), tx(def.onText) + ", " + tx(def.offText), {});
        case Show::Chars:
            // A text field without a limit gets no range.
            return inputLimit > 0 ? fillPlaceholders(tx(kOwnHelpText), std::to_string(inputLimit), {})
                                  : std::string();
        case Show::Number:
            break;
    }
    // Rows with hooks of their own decide their range themselves.
    if (def.get && def.min == 0 && def.max == 0) return {};
    std::string out = fillPlaceholders(tx(kOwnHelpRange), std::to_string(def.lowest()),
                                       std::to_string(def.highest()));
    // A scale of 5 appends a step note naming 5; a scale of 1 adds none.
    if (def.scale > 1) out += " " + fillPlaceholders(tx(kOwnHelpStep), std::to_string(def.scale), {});
    if (def.zeroText) out += " " + fillPlaceholders(tx(kOwnHelpZero), tx(def.zeroText), {});
    return out;
}

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    // Both ends lose spaces, tabs and carriage returns, so lines ending in CRLF parse like LF
    // lines.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

FieldDescriptions parseFieldDescriptions(std::string_view text) {
    FieldDescriptions out;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == '[') continue;
        // The line is split at the first " = ", so a description may itself contain one; a
        // name=text line without spaces is skipped.
        const size_t equals = line.find(" = ");
        if (equals == std::string_view::npos) continue;
        const std::string_view name = trimmed(line.substr(0, equals));
        const std::string_view description = trimmed(line.substr(equals + 3));
        if (!name.empty() && !description.empty())
            out.insert_or_assign(std::string(name), std::string(description));
    }
    return out;
}

std::filesystem::path fieldDescriptionsPath(const std::filesystem::path& helpFile) {
    // Example: help/main.htm becomes help/main.txt.
    return std::filesystem::path(helpFile).replace_extension(".txt");
}

WindowHelp windowHelp(const FormDefinition& form, CRadioData& data,
                      const FieldDescriptions& descriptions) {
    WindowHelp help;
    help.context = form.help;
    PlainWindow window;
    // The binder is built and started as for a real window, so captions and shown state are those
    // the user sees.
    std::unique_ptr<FormBinder> binder = makeFormBinder(data, form);
    binder->buildDescriptors();
    addControlsOf(window, *binder);
    binder->startUp(window, form.help);
    // Every field has its row, also where fields share a help context (the
    // sixteen steps of an alert pattern); the table anchors a context once.
    std::set<int> seen;
    auto add = [&](int item, int context, int inputLimit) {
        // Fields lacking an item or a context are dropped, as are fields carrying the window's own
        // context; a repeated item keeps its first row.
        if (item <= 0 || context <= 0 || context == form.help || !seen.insert(item).second) return;
        FieldHelp f;
        f.context = context;
        f.name = binder->itemCaption(item);
        if (const ItemDef* def = findItem(binder->dataItem(item))) {
            f.range = rangeText(*def, data, inputLimit);
            f.item = def->name;
        }
        // A field that is no image item (which zone or channel the window
        // shows) is described under its help context.
        const std::string key = f.item.empty() ? std::to_string(context) : f.item;
        if (auto it = descriptions.find(key); it != descriptions.end()) f.description = it->second;
        // A field with no caption is left out.
        if (!f.name.empty()) help.fields.push_back(std::move(f));
    };
    for (const FormRow& r : binder->rows())
        if (binder->itemShown(r.item)) add(r.item, r.help, r.input.limit);
    for (const GridDescriptor& g : binder->grids())
        for (size_t c = 0; c < g.items.size() && c < g.help.size(); ++c) add(g.items[c], g.help[c], 0);
    return help;
}

std::string fieldTableHtml(const WindowHelp& window) {
    if (window.fields.empty()) return {};
    // A language without descriptions shows no empty column.
    const bool described = std::any_of(window.fields.begin(), window.fields.end(),
                                       [](const FieldHelp& f) { return !f.description.empty(); });
    // The description takes half the width where there is one.
    std::string out = "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\" width=\"100%\">\n"
                      "<tr><th width=\"" + std::string(described ? "22%" : "40%") + "\">" +
                      escaped(tx(kOwnHelpField)) + "</th>" +
                      (described ? "<th width=\"50%\">" + escaped(tx(kOwnHelpWhat)) + "</th>" : "") +
                      "<th>" + escaped(tx(kOwnHelpValues)) + "</th></tr>\n";
    std::set<int> anchored;
    for (const FieldHelp& f : window.fields) {
        const std::string anchor = std::to_string(f.context);
        out += "<tr><td>" +
               (anchored.insert(f.context).second
                    ? "<a name=\"" + anchor + "\" id=\"" + anchor + "\"></a>"
                    : std::string()) +
               "<b>" + escaped(f.name) +
               "</b></td><td>" + (described ? escaped(f.description) + "</td><td>" : "") +
               escaped(f.range);
        if (!f.item.empty())
            out += (f.range.empty() ? "" : "<br>") +
                   escaped(fillPlaceholders(tx(kOwnHelpItemName), f.item, {}));
        out += "</td></tr>\n";
    }
    return out + "</table>\n";
}

std::string withFieldTables(std::string html, std::span<const FormRegistration> forms,
                            CRadioData& data, const FieldDescriptions& descriptions) {
    for (const FormRegistration& reg : forms) {
        if (!reg.form) continue;
        WindowHelp help = windowHelp(*reg.form, data, descriptions);
        const std::string topic = "name=\"" + std::to_string(help.context) + "\"";
        const size_t at = html.find(topic);
        // A window whose topic anchor is missing from the HTML gets no table.
        if (at == std::string::npos) continue;
        // Anchors the file has already (a field with a topic of its own) stay its own.
        std::erase_if(help.fields, [&](const FieldHelp& f) {
            return html.find("name=\"" + std::to_string(f.context) + "\"") != std::string::npos;
        });
        // The table goes before the next rule after the topic, else before the last closing body
        // tag, else at the end.
        size_t end = html.find("<hr", at);
        if (end == std::string::npos) end = html.rfind("</body>");
        if (end == std::string::npos) end = html.size();
        // Each later window searches the updated HTML again, so tables already inserted are taken
        // into account.
        html.insert(end, fieldTableHtml(help));
    }
    return html;
}

}  // namespace dlu
