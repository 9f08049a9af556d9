// The headless platform with the real disk for its files, for the few tests
// that must show what the program does to real files.
#pragma once

#include "platform/headless/headless_platform.h"
#include "platform/posix/posix_file_system.h"

namespace qmtest {

struct DiskPlatform : qm::HeadlessPlatform {
  qm::PosixFileSystem disk;
  qm::FileSystem& file_system() override { return disk; }
};

// Runs `body` in a forked child and gives back its exit status (-1 when it
// did not exit): for tests that change process limits or signal actions.
int in_child(int (*body)());

}  // namespace qmtest
