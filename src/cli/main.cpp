// dlu310r-cli: the programming application's jobs that run without a window.

#include "cli/cli.h"

int main(int argc, char** argv) {
    return dlu::cli::runTool(argc, argv);
}
