// Files: plain files in the current directory only. A DOS name ("misc2.kvd", "./boing",
// "MYSAVE") maps to the host file of the same name in lower case; a name with a directory part,
// "..", a blank, one of the characters DOS forbids in a name, or more than 12 characters is no
// file at all (opens fail as for a file that cannot be found or created).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace dos {

// The host path for a DOS name, or false when the name is not a plain file name.
bool host_name(const char* dos_name, std::string& host);

// Handle-based access.
int open_read(const char* name);          // handle, or -1
int32_t file_length(int handle);
// One read of count bytes; the number read, 0 on an error.
uint16_t read_block(int handle, void* buffer, uint16_t count);
void close_handle(int handle);

// Stream access, modes "rb", "wb", "ab", "w+b". nullptr on failure (errno set).
std::FILE* open_stream(const char* name, const char* mode);

bool file_exists(const char* name);
bool remove_file(const char* name);

// Write a whole file so that a crash or a full disk never leaves it shorter or empty: the data
// goes to a scratch file that then replaces the old one.
bool replace_file(const char* name, const void* data, size_t size);

}  // namespace dos
