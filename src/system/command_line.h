#pragma once
// What both command-line tools do with CLI11: parse, and tell a wrong
// command line apart by its kind so that each tool words it its own way.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace dlu {

struct UsageProblem {
    enum Kind { unknownOption, missingValue, extraArgument, other };
    Kind kind = other;
    std::string word;  // the option or argument concerned; the whole text for `other`
};

// Readies `app` for the tools' conventions: no built-in help flag (the tool
// declares its own), a value given twice keeps the last one, and words the
// app does not know are left for parseCommandLine to name.
void prepareCommandLine(CLI::App& app);

// Parses args (without the program name). nullopt: the command line parsed
// and every callback ran.
std::optional<UsageProblem> parseCommandLine(CLI::App& app, std::vector<std::string> args);

}  // namespace dlu
