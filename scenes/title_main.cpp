// "title", the title pages.
#include "platform/machine/machine.h"
#include "scenes/title_pages.h"

int main() {
  pc::machine_start();
  return scenes::title_main(scenes::TitleProgram::TITLE);
}
