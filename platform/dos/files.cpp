// Plain files in the current directory under DOS names.
#include "platform/dos/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace dos {
namespace {

constexpr size_t NAME_CHARS = 8;
constexpr size_t EXTENSION_CHARS = 3;
constexpr time_t DOS_EPOCH = 315532800;  // 1980-01-01 00:00:00 UTC, the first instant DOS knows

// The names DOS gives its character devices; a file of one of these names cannot exist.
constexpr const char* DEVICE_NAMES[] = {"con",  "nul",  "prn",  "aux",  "clock$", "com1",
                                        "com2", "com3", "com4", "lpt1", "lpt2",   "lpt3"};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The name part (before the dot) of a DOS name, lower case, with a leading "./" dropped.
std::string name_part(const char* dos_name) {
  std::string name(dos_name ? dos_name : "");
  if (name.rfind("./", 0) == 0) name.erase(0, 2);
  return lower(name.substr(0, name.find('.')));
}

bool is_regular(const struct stat& st) { return S_ISREG(st.st_mode); }

// Host flags for a stream mode ("rb", "w+b", ...); false for a mode the run time lacks.
bool open_flags(const char* mode, int& flags) {
  std::string m;
  for (const char* p = mode; *p; ++p)
    if (*p != 'b') m += *p;
  if (m == "r") flags = O_RDONLY;
  else if (m == "w") flags = O_WRONLY | O_CREAT | O_TRUNC;
  else if (m == "a") flags = O_WRONLY | O_CREAT | O_APPEND;
  else if (m == "r+") flags = O_RDWR;
  else if (m == "w+") flags = O_RDWR | O_CREAT | O_TRUNC;
  else if (m == "a+") flags = O_RDWR | O_CREAT | O_APPEND;
  else return false;
  return true;
}

// Open a DOS name's host file with the flags; -1 (errno set) when the name is no plain file
// name, or something other than a regular file is there. A pipe is opened without waiting for
// its other end, then refused.
//
// A write never goes through a symbolic link: a file opened to be written or truncated that is
// a link becomes a file of its own (the link goes, its target stays as it was), and one opened
// to be updated in place ("r+") through a link is refused. Reading follows links.
int open_regular(const char* name, int flags) {
  std::string host;
  if (!host_name(name, host)) return -1;
  struct stat st {};
  const bool writes = (flags & O_ACCMODE) != O_RDONLY;
  if (writes && ::lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (!(flags & O_CREAT)) {
      errno = ELOOP;
      return -1;
    }
    if (::unlink(host.c_str()) != 0) return -1;
  }
  if (::stat(host.c_str(), &st) == 0 && !is_regular(st)) {
    errno = EACCES;
    return -1;
  }
  int fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK | (writes ? O_NOFOLLOW : 0), 0644);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !is_regular(st)) {
    ::close(fd);
    errno = EACCES;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

bool is_device_name(const char* dos_name) {
  const std::string base = name_part(dos_name);
  for (const char* device : DEVICE_NAMES)
    if (base == device) return true;
  return false;
}

bool host_name(const char* dos_name, std::string& host) {
  errno = ENOENT;
  if (!dos_name) return false;
  std::string name(dos_name);
  if (name.rfind("./", 0) == 0) name.erase(0, 2);
  if (name.empty()) return false;
  size_t dot = std::string::npos;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c <= ' ' || c >= 0x7F || std::strchr("\"*+,/:;<=>?[\\]|", c)) return false;
    if (c == '.') {
      if (dot != std::string::npos || i == 0) return false;
      dot = i;
    }
  }
  if (is_device_name(name.c_str())) {
    errno = EACCES;
    return false;
  }
  // 8.3 as DOS cuts it: the first eight characters of the name and three of the extension.
  std::string base = name.substr(0, std::min(dot, name.size()));
  std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.size() > NAME_CHARS) base.resize(NAME_CHARS);
  if (extension.size() > EXTENSION_CHARS) extension.resize(EXTENSION_CHARS);
  host = lower(extension.empty() ? base : base + "." + extension);
  return true;
}

int open_read(const char* name) { return open_regular(name, O_RDONLY); }

int32_t file_length(int handle) {
  struct stat st {};
  if (fstat(handle, &st) != 0) return -1;
  return static_cast<int32_t>(st.st_size);
}

uint16_t read_block(int handle, void* buffer, uint16_t count) {
  size_t done = 0;
  auto* out = static_cast<uint8_t*>(buffer);
  while (done < count) {
    ssize_t n = ::read(handle, out + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return 0;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<uint16_t>(done);
}

void close_handle(int handle) {
  if (handle >= 0) ::close(handle);
}

std::FILE* open_stream(const char* name, const char* mode) {
  int flags = 0;
  if (!open_flags(mode, flags)) {
    errno = EINVAL;
    return nullptr;
  }
  int fd = open_regular(name, flags);
  if (fd < 0) return nullptr;
  std::string host_mode;
  for (const char* p = mode; *p; ++p)
    if (*p != 'b') host_mode += *p;
  std::FILE* f = ::fdopen(fd, host_mode.c_str());
  if (!f) {
    int error = errno;
    ::close(fd);
    errno = error;
  }
  return f;
}

bool file_exists(const char* name) {
  std::string host;
  struct stat st {};
  return host_name(name, host) && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool remove_file(const char* name) {
  std::string host;
  struct stat st {};
  if (!host_name(name, host)) return false;
  if (::stat(host.c_str(), &st) == 0 && !is_regular(st)) {
    errno = EACCES;
    return false;
  }
  return ::unlink(host.c_str()) == 0;
}

bool replace_file(const char* name, const void* data, size_t size) {
  std::string host;
  struct stat st {};
  if (!host_name(name, host)) return false;
  // The rename below replaces a link itself, never its target.
  if (::lstat(host.c_str(), &st) == 0 && !is_regular(st) && !S_ISLNK(st.st_mode)) {
    errno = EACCES;
    return false;
  }
  std::string scratch = "." + host + ".new";
  ::unlink(scratch.c_str());  // a leftover of an earlier failure, or a link of that name
  int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const auto* p = static_cast<const uint8_t*>(data);
  size_t done = 0;
  bool ok = true;
  while (done < size) {
    ssize_t n = ::write(fd, p + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(scratch.c_str(), host.c_str()) != 0) ok = false;
  if (!ok) {
    int error = errno;
    ::unlink(scratch.c_str());
    errno = error;
  }
  return ok;
}

bool mark_unwritten(const char* name) {
  std::string host;
  struct stat st {};
  if (!host_name(name, host) || ::lstat(host.c_str(), &st) != 0 || !is_regular(st)) return false;
  const struct timespec times[2] = {{.tv_sec = 0, .tv_nsec = UTIME_OMIT},
                                    {.tv_sec = DOS_EPOCH, .tv_nsec = 0}};
  return ::utimensat(AT_FDCWD, host.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

bool still_unwritten(const char* name) {
  std::string host;
  struct stat st {};
  return host_name(name, host) && ::lstat(host.c_str(), &st) == 0 && is_regular(st) &&
         st.st_mtim.tv_sec == DOS_EPOCH && st.st_mtim.tv_nsec == 0;
}

}  // namespace dos
