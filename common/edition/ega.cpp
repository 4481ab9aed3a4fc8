// The 16-colour edition's programs link this.
#include "common/edition.h"

game::Edition game::program_edition = game::Edition::EGA;
