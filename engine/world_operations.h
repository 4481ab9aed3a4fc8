// The four world operations. Every level program links the engine with exactly one
// implementation of each, chosen per world (its own code, or a shared variant such as the plain
// player drawing); the engine and the world code call them directly.
#pragma once

namespace engine {

// Sets up and runs each stage of the world in turn; called once by level_main.
void run_world_stages();
// Every frame (stage loop and death frames): each object's behaviour by kind, then the common
// contact step.
void update_world_objects();
// Every frame (stage loop and death frames): the world's scenery layer.
void update_scenery();
// The player into the work buffer, then the play window to the screen.
void draw_player_and_present();

}  // namespace engine
