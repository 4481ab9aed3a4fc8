// Damaged or missing data said, not hidden: the first time a program meets a data file it
// cannot find or read (a library, a picture in it, a sound), one line on the host's standard
// error names the file, the picture and what is wrong, for example
//   ./w3-boss.kvd: ICEM1.PCX: rows past the end of the library
// The game itself goes on as it would on the original machine; the same problem of the same
// file and picture is said only once.
#pragma once

namespace dos {

// `item` is the picture's name (shown as its library key, in capitals), or null for a whole
// file.
void report_data_problem(const char* file, const char* item, const char* what);

// Whether this program has met damaged or missing data (anything report_data_problem said).
bool data_problem_met();

}  // namespace dos
