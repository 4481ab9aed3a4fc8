// The layout of a fuzz input: one byte n, then n % 16 bytes of picture name, then the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

constexpr size_t MAX_NAME = 16;

struct Input {
  std::string name;
  const uint8_t* library = nullptr;
  size_t library_size = 0;
};

inline bool split_input(const uint8_t* data, size_t size, Input& out) {
  if (size < 1) return false;
  const size_t n = data[0] % MAX_NAME;
  if (size < 1 + n) return false;
  out.name.assign(reinterpret_cast<const char*>(data + 1), n);
  if (out.name.find('\0') != std::string::npos) out.name.resize(out.name.find('\0'));
  out.library = data + 1 + n;
  out.library_size = size - 1 - n;
  return true;
}

inline std::vector<uint8_t> join_input(const std::string& name, const std::vector<uint8_t>& library) {
  std::vector<uint8_t> out;
  out.push_back(static_cast<uint8_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  out.insert(out.end(), library.begin(), library.end());
  return out;
}

}  // namespace fuzz
