// The standard terminfo capability names and their positions in a
// compiled entry.
#pragma once

namespace qm {

constexpr int kBooleanCount = 44, kNumberCount = 39, kStringCount = 414;

// The position of a standard name among its kind, -1 when it is none.
int boolean_index(const char* name);
int number_index(const char* name);
int string_index(const char* name);

}  // namespace qm
