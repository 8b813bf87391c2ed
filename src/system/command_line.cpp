#include "system/command_line.h"

#include <algorithm>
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
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

std::optional<UsageProblem> parseCommandLine(CLI::App& app, std::vector<std::string> args) {
    // CLI11 takes its arguments last first.
    std::reverse(args.begin(), args.end());
    try {
        app.parse(args);
    } catch (const CLI::ArgumentMismatch& e) {
        // CLI11 names the option first: "--image: 1 required TEXT missing".
        const std::string what = e.what();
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
