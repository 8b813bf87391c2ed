#pragma once
// The product's name and the program's version, as the splash window, the
// About box, export files and the command-line tools state them.

#include <string_view>

namespace dlu {

inline constexpr std::string_view kProductName = "DLU-310R";
inline constexpr std::string_view kProgramVersion = "1.31";

}  // namespace dlu
