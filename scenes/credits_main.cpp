// "credits", the credit pages.
#include "platform/machine/machine.h"
#include "scenes/credits.h"

int main() {
  pc::machine_start();
  scenes::credits_main();
  return 0;
}
