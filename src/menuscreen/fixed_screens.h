// The fixed screens shown over the menus: the two help pages, the version
// box and the exit notice. Each returns with the screen as it was.
#pragma once

#include <string>

namespace qm {

struct Shell;

void helpscreens(Shell& shell);
void versionscreen(Shell& shell);
void exitnotice(Shell& shell);

// Where the first letter or digit of a line stands, -1 for none: each
// fixed screen leaves the cursor on its first line of words.
int first_words(const std::string& line);

// The plain form of a stored exit-notice line (direction 0) or the stored
// form of a plain one (any other direction), with `keyword` laid along it.
std::string unscrambleline(const std::string& line, const std::string& keyword, int direction);

}  // namespace qm
