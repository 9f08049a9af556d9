// The notice a terminal too small for the screen shows: the size needed
// and the size it has, in as many words as fit.
#pragma once

#include <string>
#include <vector>

namespace qm {

// The lines of the notice for a terminal of `cols` x `lines`, each at most
// `cols` wide and no more of them than `lines`: the longest wording whose
// words fit when folded at blanks ("Quillmoor needs 80 x 24 (has 70 x 20)"
// down to "Need 80x24 has 4x2"); on the narrowest terminals the size
// needed alone ("80 x 24" folded at its blanks, or "80x24"), cut only
// where the terminal is too small to hold even that.
std::vector<std::string> size_notice(int cols, int lines);

}  // namespace qm
