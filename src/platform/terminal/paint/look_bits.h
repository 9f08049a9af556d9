// A cell's look as one number, as the painter tracks it: PC colours in
// bits 0-3 (foreground) and 4-7 (background), kLookColour when they apply, then the
// attributes.
#pragma once

#include <cstdint>

namespace qm {

constexpr uint16_t kLookColour = 1u << 8;
constexpr uint16_t kLookBold = 1u << 9;
constexpr uint16_t kLookBlink = 1u << 10;
constexpr uint16_t kLookReverse = 1u << 11;
constexpr uint16_t kLookUnderline = 1u << 12;
constexpr uint16_t kLookLineDrawing = 1u << 13;  // the terminal's line-drawing set
constexpr uint16_t kLookPlain = 0;               // default colours, no attributes

// The attributes that an SGR sequence sets.
constexpr uint16_t kLookAttributes = kLookBold | kLookBlink | kLookReverse | kLookUnderline;

}  // namespace qm
