// The conventional-memory arena.
#include "platform/dos/memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/machine/machine.h"

namespace dos {
namespace {

constexpr uint32_t PARAGRAPH = 16;
constexpr uint32_t CONVENTIONAL_MEMORY = 640 * 1024;
constexpr uint32_t DOS_RESIDENT = 28 * 1024;   // the system with its buffers, loaded high
constexpr uint32_t PROGRAM_IMAGE = 48 * 1024;  // each program's code and data
constexpr uint32_t BLOCK_MAGIC = 0x4D434221;

// One paragraph ahead of every block, as DOS keeps its arena.
struct BlockHeader {
  uint32_t magic;
  uint32_t paragraphs;  // data paragraphs that follow the header
  uint32_t requested;   // bytes asked for; 0 marks a free block
  uint32_t used;
};
static_assert(sizeof(BlockHeader) == PARAGRAPH);

uint8_t* g_arena = nullptr;
uint32_t g_arena_bytes = 0;

// The block the last far_block_containing() found, and the span of addresses that the walk of
// the block list gives it for (its header's data paragraphs): the same block is asked for again
// and again (a picture's pixels, a buffer's rows), and the walk is no longer needed while the
// arena is unchanged. Forgotten at every allocation and release, and not trusted when the
// block's header no longer reads as it did.
struct FoundBlock {
  uint8_t* data = nullptr;
  uint8_t* end = nullptr;
  uint32_t paragraphs = 0;
};
FoundBlock g_found;

void forget_found_block() { g_found = {}; }

void init_arena() {
  if (g_arena) return;
  pc::MachineState* m = pc::machine();
  // What the programs below this one in the chain hold stays taken.
  uint32_t below = m->resident_bytes.fetch_add(PROGRAM_IMAGE);
  int64_t free_bytes = static_cast<int64_t>(CONVENTIONAL_MEMORY) - DOS_RESIDENT - below - PROGRAM_IMAGE;
  if (free_bytes < 4096) free_bytes = 4096;
  g_arena_bytes = static_cast<uint32_t>(free_bytes) / PARAGRAPH * PARAGRAPH;
  g_arena = static_cast<uint8_t*>(std::aligned_alloc(PARAGRAPH, g_arena_bytes));
  if (!g_arena) {
    // Without its conventional memory no program can run: say so and end.
    std::fprintf(stderr, "kvd: the host has no memory for the %u-byte conventional-memory arena\n", g_arena_bytes);
    std::exit(1);
  }
  std::memset(g_arena, 0, g_arena_bytes);
  auto* first = reinterpret_cast<BlockHeader*>(g_arena);
  *first = {BLOCK_MAGIC, g_arena_bytes / PARAGRAPH - 1, 0, 0};
  std::atexit([] { pc::machine()->resident_bytes.fetch_sub(PROGRAM_IMAGE); });
}

BlockHeader* header_at(uint32_t offset) { return reinterpret_cast<BlockHeader*>(g_arena + offset); }

template <typename F>
void for_each_block(F f) {
  uint32_t offset = 0;
  while (offset < g_arena_bytes) {
    BlockHeader* h = header_at(offset);
    if (!f(offset, h)) return;
    offset += (h->paragraphs + 1) * PARAGRAPH;
  }
}

void merge_free_blocks() {
  for_each_block([](uint32_t offset, BlockHeader* h) {
    if (h->used) return true;
    for (;;) {
      uint32_t next = offset + (h->paragraphs + 1) * PARAGRAPH;
      if (next >= g_arena_bytes) break;
      BlockHeader* n = header_at(next);
      if (n->used) break;
      h->paragraphs += n->paragraphs + 1;
    }
    return true;
  });
}

BlockHeader* header_of(const void* block) {
  auto* p = static_cast<const uint8_t*>(block);
  if (!g_arena || p < g_arena + PARAGRAPH || p >= g_arena + g_arena_bytes) return nullptr;
  uint32_t offset = static_cast<uint32_t>(p - g_arena);
  if (offset % PARAGRAPH) return nullptr;
  BlockHeader* h = header_at(offset - PARAGRAPH);
  return (h->magic == BLOCK_MAGIC && h->used) ? h : nullptr;
}

}  // namespace

uint8_t* far_alloc(uint32_t bytes) {
  init_arena();
  if (bytes == 0) return nullptr;
  uint32_t need = (bytes + PARAGRAPH - 1) / PARAGRAPH;
  uint8_t* result = nullptr;
  forget_found_block();
  for_each_block([&](uint32_t offset, BlockHeader* h) {
    if (h->used || h->paragraphs < need) return true;
    if (h->paragraphs > need) {
      BlockHeader* rest = header_at(offset + (need + 1) * PARAGRAPH);
      *rest = {BLOCK_MAGIC, h->paragraphs - need - 1, 0, 0};
      h->paragraphs = need;
    }
    h->used = 1;
    h->requested = bytes;
    result = g_arena + offset + PARAGRAPH;
    return false;
  });
  return result;
}

void far_free(void* block) {
  if (!block) return;
  BlockHeader* h = header_of(block);
  if (!h) return;
  h->used = 0;
  h->requested = 0;
  forget_found_block();
  merge_free_blocks();
}

uint32_t far_largest_free() {
  init_arena();
  uint32_t largest = 0;
  for_each_block([&](uint32_t, BlockHeader* h) {
    if (!h->used && h->paragraphs * PARAGRAPH > largest) largest = h->paragraphs * PARAGRAPH;
    return true;
  });
  return largest;
}

uint32_t far_block_size(const void* block) {
  BlockHeader* h = header_of(block);
  return h ? h->requested : 0;
}

uint8_t* far_block_containing(const void* address) {
  auto* p = static_cast<const uint8_t*>(address);
  if (!g_arena || p < g_arena || p >= g_arena + g_arena_bytes) return nullptr;
  if (p >= g_found.data && p < g_found.end) {
    const BlockHeader* h = reinterpret_cast<const BlockHeader*>(g_found.data - PARAGRAPH);
    if (h->magic == BLOCK_MAGIC && h->used && h->paragraphs == g_found.paragraphs)
      return g_found.data;
  }
  uint8_t* found = nullptr;
  for_each_block([&](uint32_t offset, BlockHeader* h) {
    uint8_t* data = g_arena + offset + PARAGRAPH;
    if (p < data + h->paragraphs * PARAGRAPH) {
      if (h->used && p >= data) {
        found = data;
        g_found = {data, data + h->paragraphs * PARAGRAPH, h->paragraphs};
      }
      return false;
    }
    return true;
  });
  return found;
}

}  // namespace dos
