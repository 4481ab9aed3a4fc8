// Files: plain files in the current directory only, under DOS names. A DOS name ("misc2.kvd",
// "./boing", "MYSAVE") maps to the host file of the same name in lower case, shortened as DOS
// shortens it: a name part past eight characters and an extension past three are cut
// ("abcdefghij.text" is "abcdefgh.tex"), a dot with nothing after it is dropped. Never a host
// file, so every open, creation, removal or spawn of one fails (errno EACCES for a device or
// something that is not a regular file, ENOENT for the rest):
//   - a device name: CON, NUL, PRN, AUX, CLOCK$, COM1..COM4, LPT1..LPT3, in any case, with or
//     without an extension;
//   - a name with a directory part, "..", a leading dot, two dots, a blank, or one of the
//     characters DOS forbids in a name;
//   - a host directory, pipe or device found under the name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace dos {

// The host path for a DOS name, or false when the name is not a plain file name (errno set as
// above).
bool host_name(const char* dos_name, std::string& host);
// True for a DOS device name, whatever its case and extension ("nul", "Con.txt", "LPT1").
bool is_device_name(const char* dos_name);

// Handle-based access.
int open_read(const char* name);          // handle of a regular file, or -1
int32_t file_length(int handle);
// One read of count bytes; the number read, 0 on an error.
uint16_t read_block(int handle, void* buffer, uint16_t count);
void close_handle(int handle);

// Stream access, modes "rb", "wb", "ab", "r+b", "w+b", "a+b". nullptr on failure (errno set);
// a name that is no regular file is refused before anything is created or truncated.
std::FILE* open_stream(const char* name, const char* mode);

bool file_exists(const char* name);
bool remove_file(const char* name);

// Write a whole file so that a crash or a full disk never leaves it shorter or empty: the data
// goes to a scratch file that then replaces the old one.
bool replace_file(const char* name, const void* data, size_t size);

// Whether a program has written a file since it was marked: the mark sets the file's time of
// last change to the first instant DOS knows (1 January 1980), which any write, in place or by
// replacing the file, moves on. False from mark_unwritten when there is no such file.
bool mark_unwritten(const char* name);
bool still_unwritten(const char* name);

}  // namespace dos
