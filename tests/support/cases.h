// Table tests that name the case on failure: each case runs under a trace
// of its place in the table and, when it has one, its `name` or `what`.
//
//   const Case cases[] = {{"empty", "", 0}, {"one", "a", 1}};
//   qmtest::for_cases(cases, [](const Case& c) { EXPECT_EQ(count(c.text), c.n); });
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace qmtest {

template <class Case>
std::string case_name(const Case& c, std::size_t index) {
  testing::Message m;
  m << "case #" << index;
  if constexpr (requires { m << c.name; }) m << ": " << c.name;
  else if constexpr (requires { m << c.what; }) m << ": " << c.what;
  return m.GetString();
}

// The trace names the line of the call, so a failure points at the table.
// (The compiler's built-ins, since not every standard library in use has
// std::source_location.)
template <class Cases, class Fn>
void for_cases(const Cases& cases, Fn&& fn, const char* file = __builtin_FILE(),
               int line = __builtin_LINE()) {
  std::size_t index = 0;
  for (const auto& c : cases) {
    const testing::ScopedTrace trace(file, line, case_name(c, index++));
    fn(c);
  }
}

}  // namespace qmtest
