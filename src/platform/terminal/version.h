// The version the crash line names, and where a crash is to be reported.
// The build may define both; these are the fallbacks.
#pragma once

namespace qm {

#ifdef QUILLMOOR_VERSION
inline constexpr const char* kVersion = QUILLMOOR_VERSION;
#else
inline constexpr const char* kVersion = "1.0.0";
#endif

#ifdef QUILLMOOR_BUGREPORT
inline constexpr const char* kBugReport = QUILLMOOR_BUGREPORT;
#else
inline constexpr const char* kBugReport = "the Quillmoor issue tracker";
#endif

}  // namespace qm
