// A sound the program does not keep loaded, heard through the sound-file player: a blocking
// spawn of the player program, so the caller stands still until the sound has ended (or goes on
// at once when the player cannot start or cannot load the file).
#pragma once

namespace svc {

constexpr const char* SOUND_PLAYER = "vosp.ovl";
// The credits start the player by its path.
constexpr const char* SOUND_PLAYER_PATH = "./vosp.ovl";

// Plays the sound file `sound` (a path, used as it stands) through `player`; returns the
// spawn's result (-1 when the player could not be started).
int play_sound_file(const char* sound, const char* player = SOUND_PLAYER);

}  // namespace svc
