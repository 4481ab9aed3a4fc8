// A level program's entry and its release routines.
//
// level_main: the demo argument (a first argument beginning with "d"), the free-memory figure,
// the record from the progress file (read, then deleted) or the program's demo record, world
// 3's early seeding, the program's samples, the world's run_world_stages, and at the end the
// wait for the last sample and the samples freed.
//
// Every exit path that writes the record (the endings of engine/level_end.h, a stage's end)
// frees through the same fixed lists: free_level_samples (every sample, in load order) and
// free_images_and_write_progress (every stage image, the buffers, then the record unless in
// demo mode).
#pragma once

#include <cstdint>

#include "engine/level_programs.h"

namespace engine {

// The program's main calls it after pc::machine_start(); returns the exit status (0).
int level_main(int argc, char** argv, LevelProgram program);

// The program's samples, in the order of its list, into the level's sample table (a missing
// file ends the program with the file-error message).
void load_program_samples(LevelProgram program);
void free_level_samples();
void free_images_and_write_progress();

}  // namespace engine
