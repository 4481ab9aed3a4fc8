// "endmsg.kvd": the pictures shown whole, each with its own palette, while the ship computer
// speaks (index 15 stays light in each). Every world adds its end picture as a part of the
// library from its own folder:
//
//   KVD_LIBRARY_PART("endmsg.kvd", datagen::part_of_world(3), end_of_world_3);
//
// The page of the ship's log they share is drawn here.
#pragma once

#include <span>
#include <string_view>

#include "data/gen/canvas.h"
#include "data/gen/recipes.h"

namespace endmsg {

// The log on a dark panel at (10, 24), 186 x 150, with `heading` in gold over a gold rule and
// `lines` under it, 12 rows apart; "- press a key -" centred at the bottom of the screen.
// Uses the level family's common colours only.
void draw_log_page(datagen::Canvas& c, std::string_view heading, std::span<const char* const> lines);

}  // namespace endmsg
