// "dorin.kvd": the hero's 18 poses, "dorin1.pcx" .. "dorin18.pcx".
#include "data/gen/recipes.h"
#include "data/gen/sprite.h"
#include "data/libraries/level/hero.h"
#include "data/palettes/level/level.h"

namespace {

std::vector<datagen::NamedPicture> dorin() {
  const datagen::Palette palette = level::base_palette();
  std::vector<datagen::NamedPicture> out;
  // The same number, counted from 1, names the picture and selects its drawing, so pose 10 is
  // stored as "dorin10.pcx" and shows the standing figure.
  for (int pose = 1; pose <= hero::POSES; ++pose)
    out.push_back(datagen::checked_sprite_picture(hero::pose_name(pose), hero::draw_pose(pose), palette));
  return out;
}

KVD_LIBRARY("dorin.kvd", dorin);

}  // namespace
