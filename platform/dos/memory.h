// Far memory: blocks from an emulated conventional-memory arena, paragraph-grained with a header
// per block like DOS's, so that the largest free block is a real figure. The arena holds what
// DOS and the programs resident below this one in the chain leave free. A failed allocation
// returns nullptr. When the host cannot give the arena itself, the program ends at its first
// use of far memory with a message on standard error and status 1.
#pragma once

#include <cstdint>

namespace dos {

uint8_t* far_alloc(uint32_t bytes);
void far_free(void* block);
uint32_t far_largest_free();
// Size in bytes a block was allocated with (0 for a pointer that is no block).
uint32_t far_block_size(const void* block);
// The block that contains the address, or nullptr.
uint8_t* far_block_containing(const void* address);

}  // namespace dos
