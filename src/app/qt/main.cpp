// dlu310r: the desktop application.

#include "app/qt/startup.h"

int main(int argc, char** argv) {
    return dlu::runApplication(argc, argv);
}
