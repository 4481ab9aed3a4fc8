// The entry of one level program: which program it is comes from the build (KVD_LEVEL_PROGRAM).
#include "engine/level_main.h"
#include "platform/machine/machine.h"

int main(int argc, char** argv) {
  pc::machine_start();
  return engine::level_main(argc, argv, engine::LevelProgram::KVD_LEVEL_PROGRAM);
}
