// The demo autopilot: in demo mode it steers the hero by chance and by his state, holding one
// scripted key (walk, fire, jump, jets, crouch) that the stage loop dispatches after every
// frame as if it had been typed. It does not look at the scene. After demo_length frames it
// ends a stage that has a goal room or doors as typed code 199 would, and on a stage with
// neither it only sets the player standing again.
#pragma once

namespace engine {

// Once a frame, at the end of the frame, while demo_mode is set.
void step_demo_autopilot();

}  // namespace engine
