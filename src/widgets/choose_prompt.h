// The light-bar choice among the prompts of a prompt list.
#pragma once

namespace qm {

class Console;
class PromptList;

// Moves the light bar over the placed prompts until Enter, Esc or a first
// letter. `choice` gives the prompt to start on and receives the number of
// the one chosen, or 0 after Esc. The list is cleared unless `keep`.
void chooseprompt(Console& console, PromptList& prompts, bool keep, int& choice);

}  // namespace qm
