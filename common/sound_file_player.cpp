#include "common/sound_file_player.h"

#include "platform/dos/process.h"

namespace svc {

// The argument list's first entry fills the program-name position, which the child does not
// read; the game passes "2" there, and the sound file is the player's first real argument.
constexpr const char* PROGRAM_NAME_FILLER = "2";

int play_sound_file(const char* sound, const char* player) {
  return dos::spawn_wait(player, {PROGRAM_NAME_FILLER, sound});
}

}  // namespace svc
