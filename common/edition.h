// The edition a program belongs to: the 256-colour game or the 16-colour one. Each program file
// links exactly one of the two edition objects (common/edition/vga.cpp, common/edition/ega.cpp),
// so the value is fixed when the program is linked; a program that links neither does not link.
// Code asks `ega()` at the one place each difference has, and writes values that differ as
// `by_edition(vga, ega)` so that both stand side by side. Tests link the 256-colour object and
// set `program_edition` per case.
#pragma once

#include <cstddef>
#include <cstdint>

namespace game {

enum class Edition : uint8_t { VGA, EGA };

extern Edition program_edition;

inline bool ega() { return program_edition == Edition::EGA; }

template <class T>
T by_edition(T vga_value, T ega_value) {
  return ega() ? ega_value : vga_value;
}

// The row of a table with an edition column (each row's `edition`) for the program's edition;
// the first row when none names it.
template <class Row, std::size_t N>
const Row& edition_row(const Row (&table)[N]) {
  for (const Row& row : table) {
    if (row.edition == program_edition) return row;
  }
  return table[0];
}

}  // namespace game
