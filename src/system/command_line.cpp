#include "system/command_line.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace dlu {

namespace {

// The first word CLI11 left over in the app or a subcommand that ran, and
// whether it stands as an option (what follows "--" is an argument).
std::optional<std::pair<std::string, bool>> firstLeftOver(const CLI::App& app) {
    bool dashes = false;
    for (const std::string& word : app.remaining(true)) {
        if (word == "--" && !dashes) {
            dashes = true;
            continue;
        }
        return std::make_pair(word, !dashes && word.size() > 1 && word[0] == '-');
    }
    return std::nullopt;
}

}  // namespace

void prepareCommandLine(CLI::App& app) {
    app.set_help_flag();
    app.allow_extras();
    // A flag takes no value: "--fast=1" is no option of the tools.
    app.option_defaults()
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->disable_flag_override();
}

std::optional<UsageProblem> parseCommandLine(CLI::App& app, std::vector<std::string> args) {
    const std::vector<std::string> given = args;
    // CLI11 takes its arguments last first.
    std::reverse(args.begin(), args.end());
    try {
        app.parse(args);
    } catch (const CLI::ArgumentMismatch& e) {
        // CLI11 names the option first: "--image: 1 required TEXT missing",
        // "--fast was given a disallowed flag override".
        const std::string what = e.what();
        const size_t override = what.find(" was given a disallowed flag override");
        if (override != std::string::npos) {
            // The flag is named with or without its dashes ("help" for "-h,--help").
            auto bare = [](std::string_view w) {
                const size_t first = w.find_first_not_of('-');
                return first == std::string_view::npos ? std::string_view() : w.substr(first);
            };
            const std::string flag(bare(what.substr(0, override)));
            for (const std::string& word : given) {
                const size_t eq = word.find('=');
                if (eq != std::string::npos && word[0] == '-' && bare(word.substr(0, eq)) == flag)
                    return UsageProblem{UsageProblem::unknownOption, word};
            }
            return UsageProblem{UsageProblem::unknownOption, flag};
        }
        return UsageProblem{UsageProblem::missingValue, what.substr(0, what.find(':'))};
    } catch (const CLI::ParseError& e) {
        return UsageProblem{UsageProblem::other, e.what()};
    }
    if (auto word = firstLeftOver(app))
        return UsageProblem{
            word->second ? UsageProblem::unknownOption : UsageProblem::extraArgument, word->first};
    return std::nullopt;
}

}  // namespace dlu
