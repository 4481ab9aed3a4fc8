#include "hub/hub_state.h"

#include <cstdio>

#include "common/drawing.h"
#include "common/picture_files.h"

namespace hub {
namespace {

// Stage 0's destination is set by the hyperspace hole; the row's values for it are what the
// hole will set, and nothing reads them before.
constexpr HubStageEntry STAGE_TABLE[HUB_STAGE_COUNT] = {
    // HUB_TO_WORLD1: no hazards; the hole at frame 351, world 1 500 frames later.
    {198, 209, nullptr, nullptr, 0, 0, HAZARD_NONE, 0, 5, "./halvn.kvd", "hlv", 9, nullptr,
     nullptr, 0, "w1-prof.pcx", "hlvprof.pcx", 0, 0, 500, game::STAGE_WORLD1, 300},
    // HUB_TO_WORLD3: electric discharges, more passing stars.
    {19, 43, "./elecp.kvd", "elec", 5, 5, HAZARD_BURST, 0, 10, "./quesd.kvd", "qes", 10,
     "./pspin.kvd", "pspin", 5, "w3-prof.pcx", "qesprof.pcx", 1, 1, 500, game::STAGE_WORLD3,
     300},
    // HUB_TO_WORLD4: asteroids in two groups of ten pictures.
    {4, 3, "./astroids.kvd", "ast", 20, 3, HAZARD_APPROACH, 10, 5, "./lum.kvd", "lum", 10,
     "./pspin.kvd", "pspin", 5, "w4-prof.pcx", "prof1.pcx", 1, 1, 1500, game::STAGE_WORLD4, 500},
    // HUB_TO_WORLD6: a quiet flight.
    {255, 254, nullptr, nullptr, 0, 0, HAZARD_NONE, 0, 5, "./zendr.kvd", "zen", 10,
     "./pspin.kvd", "pspin", 5, "w6-prof.pcx", "zenprof.pcx", 1, 1, 200, game::STAGE_WORLD6,
     100},
    // HUB_TO_WORLD8: pods in two groups of five pictures.
    {100, 50, "./pods.kvd", "pod", 10, 4, HAZARD_APPROACH, 5, 5, "./keth.kvd", "keth", 10,
     "./pspin.kvd", "pspin", 5, "w8-prof.pcx", "kethprof.pcx", 1, 1, 1000, game::STAGE_WORLD8,
     500},
    // HUB_TO_WORLD7: swooping things.
    {100, 50, "./regn.kvd", "reg", 7, 5, HAZARD_SWOOP, 0, 5, "./artica.kvd", "art", 10,
     "./pspin.kvd", "pspin", 5, "w7-prof.pcx", "artprof.pcx", 1, 1, 2000,
     game::STAGE_WORLD7_PART1, 500},
};

HubState& state() {
  static HubState s;
  return s;
}

}  // namespace

const char* const HUB_SAMPLE_NAMES[HUB_SAMPLE_COUNT] = {"sf1", "sf20", "sf34",
                                                        "sf13", "hit", "computer"};

const HubStageEntry& hub_stage_entry(int16_t stage) {
  if (stage < 0 || stage >= HUB_STAGE_COUNT) stage = HUB_TO_WORLD1;
  return STAGE_TABLE[stage];
}

HubState& hub() { return state(); }
void reset_hub() {
  state() = HubState{};
  svc::demo_mode = 0;
}

void image_name(char (&out)[NAME_BUFFER], const char* prefix, int number, const char* suffix) {
  std::snprintf(out, sizeof out, "%s%d%s", prefix ? prefix : "", number, suffix);
}

void load_hub_image(HubImage& image, const char* library, const char* name, bool masked) {
  draw::load_sized_picture(library, name, image.buffer, image.width, image.height, masked);
}

void free_hub_image(HubImage& image) {
  if (image.buffer) draw::free_picture(image.buffer);
  image.buffer = nullptr;
}

uint8_t* load_fixed_image(const char* library, const char* name, int16_t width, int16_t height,
                          bool masked) {
  return draw::load_fixed_picture(library, name, width, height, masked);
}

void free_fixed_image(uint8_t*& buffer) {
  if (buffer) draw::free_picture(buffer);
  buffer = nullptr;
}

void present_view() { draw::present(0, VIEW_TOP, 0, VIEW_TOP, 319, VIEW_BOTTOM); }

}  // namespace hub
