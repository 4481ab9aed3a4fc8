// A program of the chain that is not built yet: it takes its place on the machine and ends.
#include "platform/machine/machine.h"

int main() {
  pc::machine_start();
  return 0;
}
