#pragma once
// The machine's own file system for the data files.

#include "system/file_system.h"

namespace dlu {

FileSystem& systemFileSystem();

}  // namespace dlu
