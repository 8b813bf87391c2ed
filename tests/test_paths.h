#pragma once
// Where the build puts the programs (its bin/ folder) and where the sources
// are. They come from one small file CMake writes into the build folder
// (test_paths.cpp.in), so that no test object depends on the folder the
// project is built in and a shared compiler cache serves every clone.

#include <string>

namespace dlu::test {

std::string binDir();
std::string sourceDir();

}  // namespace dlu::test
