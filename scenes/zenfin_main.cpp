// "zenfin", the end of world 6.
#include "platform/machine/machine.h"
#include "scenes/world6_end.h"

int main() {
  pc::machine_start();
  return scenes::world6_end_main();
}
