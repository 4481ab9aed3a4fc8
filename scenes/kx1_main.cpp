// "kx1", the intro (first argument '1') and the main menu.
#include "platform/machine/machine.h"
#include "scenes/intro_menu.h"

int main(int argc, char** argv) {
  pc::machine_start();
  intro_menu::intro_menu_main(argc, argv);
  return 0;
}
