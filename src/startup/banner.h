// The built-in top-bar banner, stored only in raised form.
#pragma once

#include <string>

namespace qm {

// The stored banner: 60 characters, each raised by kBannerOffset.
std::string stored_banner();
constexpr int kBannerOffset = 0x2B;

// Lowers every character by the offset, in place, and cuts to 60.
void unscramblebanner(std::string& text);

}  // namespace qm
