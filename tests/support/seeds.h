// Seeds for tests of code that draws random numbers: the first seed after which `wanted` (which
// draws the numbers the code under test will draw) holds. The generator is left seeded with it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/dos/timing.h"

namespace testkit {

inline unsigned seed_where(const std::function<bool()>& wanted, unsigned first = 1,
                           unsigned limit = 1u << 26) {
  for (unsigned seed = first; seed < limit; ++seed) {
    dos::srand(seed);
    if (wanted()) {
      dos::srand(seed);
      return seed;
    }
  }
  ADD_FAILURE() << "no seed gives the numbers wanted";
  return 0;
}

// The first seed whose first draws after srand satisfy the tests in order.
inline unsigned seed_where_draws(const std::vector<std::function<bool(int)>>& draws) {
  return seed_where([&draws] {
    for (const auto& test : draws)
      if (!test(dos::rand())) return false;
    return true;
  });
}

}  // namespace testkit
