// The sound tests run inside one QCoreApplication, each as its own process
// under CTest: the desktop's sound server is looked up once per process.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
