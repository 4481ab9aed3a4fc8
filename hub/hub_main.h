// The hub "oru": its command line (stage digit, armed, demo), the progress record read at the
// start and written at the end, the start-up, the frame loop over the bridge picture with its
// keys and the demo autopilot, and the exit path.
#pragma once

#include <cstdint>

namespace hub {

// The program: returns normally (nobody reads its status).
int hub_main(int argc, char** argv);

// The arguments into the state: stage, armed, and svc::demo_mode (never in the 16-colour
// edition). A missing or empty argument matches nothing.
void read_hub_arguments(int argc, char** argv);
// The record of a demo flight.
void set_demo_record();
void reset_hub_state();
// The stage row into the state (the hazard or hole pictures are loaded by the caller).
void apply_stage_row();
// The hub's own flush: every waiting key byte is read; raw_key is 0 afterwards.
void flush_keyboard();
// One frame of the flight.
void run_hub_frame();
// Frames until a key waits, the run is done or the autopilot has a letter; then the key (or
// letter) is dispatched. Repeats until Esc or the end of the run.
void run_frame_loop();
// The key byte (or demo letter) in raw_key / demo_key acted on.
void dispatch_hub_key();
void fire_burst();
void step_hub_demo_autopilot();
void free_hub_samples();
void free_hub_images_and_write_progress();
// The record from "misc2.kvd", deleted after the read (kept in the 16-colour edition). False
// when the file cannot be opened.
bool read_hub_progress();
// The record into "./misc2.kvd": replaced whole, a failure unreported; in the 16-colour
// edition opened with "w+b", and when that fails "Error Opening Flag File!" in text mode and
// false.
bool write_hub_progress();

}  // namespace hub
