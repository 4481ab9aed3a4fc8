// The one way out of a level program. Unless it runs its world's stages to the end (level_main
// then returns), a level program ends in end_level_program: from one of the four endings below,
// from level_main when there is no record to play with, or from the game's closing in the last
// world. Only a data file that cannot be loaded ends it elsewhere (the services' file error).
// None of these returns: the frame, stage or command that calls one never goes on. In demo mode
// none writes the progress file (F1's save file is written all the same).
#pragma once

namespace engine {

// The energy gone (below 1 at a redraw of the bar, which has just been emptied): four frames of
// the world going on with the hero falling (three of the second hit pose, one dead), a pause,
// the record written with energy = energy_max / difficulty, the program's end.
[[noreturn]] void die();

// The exit pick-up collected: the stage's end (beam-out, the record written), the stage's end
// picture with the ship computer's voice and a key when it has one, the program's end.
[[noreturn]] void leave_by_exit();

// F1: the progress file with code 99, the prompt, the typed name, the save file with the real
// code; ends the program (also when the save fails, after the error report in text mode).
[[noreturn]] void save_game();

// F10: code 99, beam-out, the record written, text mode; ends the program.
[[noreturn]] void quit_game();

// Ends the level program with the status (all of its exits end with 0).
[[noreturn]] void end_level_program(int status);

}  // namespace engine
