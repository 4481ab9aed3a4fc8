// Tobrik's stage: one screen, no scrolling, no creatures: the salt gun lies on its floor. After
// the stage (the gun touched ends the program through the exit pick-up, which shows the end
// picture itself; Esc comes back here) the end picture "w1-end.pcx" with the ship computer's
// voice, so it is shown once either way.
#include "worlds/tobrik/stages.h"

#include "engine/stage_setup.h"
#include "engine/world_operations.h"

void engine::run_world_stages() {
  engine::set_up_stage(tobrik::cave());
  engine::run_stage();  // its result is not looked at
  // Left with Esc: the end picture and the voice all the same.
  engine::show_end_picture_with_voice(tobrik::END_IMAGE);
}
