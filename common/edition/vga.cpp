// The 256-colour edition's programs link this.
#include "common/edition.h"

game::Edition game::program_edition = game::Edition::VGA;
