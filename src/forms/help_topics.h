#pragma once
// The fields of every window for the help: each field's name as the window
// labels it, what it does in the radio (from the help's descriptions file),
// its range or choices from its item row, and the help context its control
// carries (the anchor F1 on the field opens). Built from the window tables
// and item rows, so the help says what the windows do.

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form_definition.h"

namespace dlu {

class CRadioData;

struct FieldHelp {
    int context = 0;    // the control's help context: the field's anchor
    std::string name;   // as the window labels it
    std::string description;  // what it does in the radio
    std::string range;  // range and step, the choices, or the text's length
    std::string item;   // the item's readable name, as the command line takes it
};

struct WindowHelp {
    int context = 0;  // the window's own topic
    std::vector<FieldHelp> fields;
};

// What each field does, by the item's readable name.
using FieldDescriptions = std::map<std::string, std::string, std::less<>>;

// The descriptions file: "name = text" lines; blank lines, "#" comments and
// "[window]" headings are skipped, as is a line without " = " or text.
FieldDescriptions parseFieldDescriptions(std::string_view text);

// The descriptions lie beside the help file, under its name ending in .txt.
std::filesystem::path fieldDescriptionsPath(const std::filesystem::path& helpFile);

// The fields of one window for the image's model, in the window's order,
// each field once (fields may share a context). The window is started on a
// plain window, so grid columns carry the headings the window shows; the
// image is only read.
WindowHelp windowHelp(const FormDefinition& form, CRadioData& data,
                      const FieldDescriptions& descriptions = {});

// The HTML of a window's field table; the first row of each context carries
// its anchor.
std::string fieldTableHtml(const WindowHelp& window);

// Adds the field tables of the windows into a help file's HTML: each one at
// the end of its window's topic (before the next rule), anchors that the
// file has already left out. Windows without a topic in the file get none.
std::string withFieldTables(std::string html, std::span<const FormRegistration> forms,
                            CRadioData& data, const FieldDescriptions& descriptions = {});

}  // namespace dlu
