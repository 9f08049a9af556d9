// The command line that runs the editor on a file: the editor, one blank
// and the file's name quoted for the shell, so that blanks, quotes and ";"
// in a name reach the editor as one argument and run nothing else.
#pragma once

#include <string>

namespace qm {

// `text` as one word of the shell: in single quotes, each quote in it
// written as '\''.
std::string shell_quote(const std::string& text);

// `editor` runs as written when it was found on the path. An editor found
// as a file runs by its path, given mapped (one of the current directory as
// ./name, since the shell does not look there). `posix_file` is the file to edit.
std::string editor_command_line(const std::string& editor, bool found_as_file,
                                const std::string& posix_file);

}  // namespace qm
