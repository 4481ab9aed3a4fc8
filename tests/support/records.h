// The progress record's 52 bytes as the tests compare them with a file's.
#pragma once

#include <cstdint>
#include <vector>

#include "common/progress_record.h"

namespace testkit {

inline std::vector<uint8_t> record_bytes(const game::ProgressRecord& r) {
  std::vector<uint8_t> b(game::PROGRESS_RECORD_SIZE);
  game::record_to_bytes(r, b.data());
  return b;
}

}  // namespace testkit
