// Hazards that fly at the ship (discharges, asteroids, pods, swooping things), their hits on the
// shield with the flash palette, and the two laser bolts the armed ship fires at the sights.
#pragma once

#include <cstdint>

namespace hub {

// The stage's hazard pictures and the six explosion pictures; the explosion counters of slots
// 1..6 are cleared.
void load_hazard_images();
void free_hazard_images();
// One step for every hazard slot of the stage.
void update_hazards();
void start_hazard(int slot);
void fly_hazard(int slot);
void hazard_hits_ship(int slot, int16_t damage_factor);
// The flash palette read from "hitpal.pcx" of the misc library: 256 colours, in the 16-colour
// edition the 16 of its header.
constexpr const char* HIT_PALETTE_PICTURE = "hitpal.pcx";
void read_hit_palette();
// A palette put in force: all 256 entries, in the 16-colour edition entries 0..15 from the
// palette's first 16 colours (the flash is a change of those 16).
void set_hub_palette(const uint8_t* palette);
// One step of the bolts while a shot is in flight.
void animate_laser_bolts();

}  // namespace hub
