// The version the crash line names, and where a crash is to be reported.
// The build defines the version, set once in CMakeLists.txt; a build for
// others names the address for reports too (QUILLMOOR_BUGREPORT).
#pragma once

namespace qm {

#ifndef QUILLMOOR_VERSION
#error "QUILLMOOR_VERSION is defined by the build"
#endif
inline constexpr const char* kVersion = QUILLMOOR_VERSION;

#ifdef QUILLMOOR_BUGREPORT
inline constexpr const char* kBugReport = QUILLMOOR_BUGREPORT;
#else
inline constexpr const char* kBugReport =
    "the address that \"Reporting faults\" in the README names "
    "(share/doc/quillmoor/README.md)";
#endif

}  // namespace qm
