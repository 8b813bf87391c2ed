// dlu310r-cli models: the model list, one variant a line.

#include "cli/cli.h"
#include "model/model_catalogue.h"

namespace dlu::cli {

static int runModels(const ParsedOptions&) {
    // Rows are numbered from 0 as in the model list, as "new --model ROW",
    // "import --model ROW" and the simulator's --model take them.
    for (int row = 0; row < modelCount(); ++row) {
        const ModelEntry& e = modelEntry(row);
        std::printf("%2d  %-22.*s %-5.*s %.*s\n", row, static_cast<int>(e.fullName.size()),
                    e.fullName.data(), static_cast<int>(e.typeLabel.size()), e.typeLabel.data(),
                    static_cast<int>(e.bandName.size()), e.bandName.data());
    }
    return kExitOk;
}

void addModelsCommand(CLI::App& cli) {
    addCommand(cli, {"models", "models", "list the sixteen model variants", {}, runModels});
}

}  // namespace dlu::cli
