// Programs: blocking spawn of a program file in the current directory, and the command
// interpreter's lines as file operations (never a shell).
#pragma once

#include <vector>

namespace dos {

// Run the program file with the arguments and wait for it to end. argv[0] is a filler, as the
// run time takes it: the child receives the file name there. A missing file is a failed spawn:
// -1, and nothing happens. A sample of this program still playing is let run to its end first.
int spawn_wait(const char* file, const std::vector<const char*>& argv);

// The command-interpreter lines the programs run: "del NAME", "del NAME > nul" and
// "copy SOURCE DEST > SCRATCH". Only plain file names in the current directory. 0 when done.
int run_command(const char* line);

}  // namespace dos
