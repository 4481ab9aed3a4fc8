// Plain files in the current directory under DOS names.
#include "platform/dos/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace dos {

bool host_name(const char* dos_name, std::string& host) {
  if (!dos_name) return false;
  std::string name(dos_name);
  if (name.rfind("./", 0) == 0) name.erase(0, 2);
  if (name.empty() || name.size() > 12) return false;
  size_t dot = std::string::npos;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c <= ' ' || c >= 0x7F || std::strchr("\"*+,/:;<=>?[\\]|", c)) return false;
    if (c == '.') {
      if (dot != std::string::npos || i == 0) return false;
      dot = i;
    }
  }
  // 8.3: at most eight characters before the dot and three after it.
  size_t base = dot == std::string::npos ? name.size() : dot;
  size_t ext = dot == std::string::npos ? 0 : name.size() - dot - 1;
  if (base > 8 || ext > 3) return false;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  host = name;
  return true;
}

int open_read(const char* name) {
  std::string host;
  if (!host_name(name, host)) {
    errno = ENOENT;
    return -1;
  }
  return ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
}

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
  std::string host;
  if (!host_name(name, host)) {
    errno = ENOENT;
    return nullptr;
  }
  std::string host_mode;
  for (const char* p = mode; *p; ++p)
    if (*p != 'b') host_mode += *p;
  host_mode += "e";  // not inherited by spawned programs
  return std::fopen(host.c_str(), host_mode.c_str());
}

bool file_exists(const char* name) {
  std::string host;
  struct stat st {};
  return host_name(name, host) && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool remove_file(const char* name) {
  std::string host;
  if (!host_name(name, host)) return false;
  return ::unlink(host.c_str()) == 0;
}

bool replace_file(const char* name, const void* data, size_t size) {
  std::string host;
  if (!host_name(name, host)) {
    errno = ENOENT;
    return false;
  }
  std::string scratch = "." + host + ".new";
  int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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

}  // namespace dos
