// "oru.ovl", the ship's bridge between two worlds.
#include "hub/hub_main.h"
#include "platform/machine/machine.h"

int main(int argc, char** argv) {
  pc::machine_start();
  return hub::hub_main(argc, argv);
}
