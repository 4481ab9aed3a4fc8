// "ttl1.kvd", the title's own pictures: the title "ttl1.pcx" (its palette serves the title
// pages), the two title pages "ttl1tx1.pcx" (the story) and "ttl1tx2.pcx" (the keys), and the
// game's end: "tarlux.pcx" with its pages "endgame1.pcx" and "endgame2.pcx". The middle band
// of the title (rows 70..112) stays open sky: the intro slides its maker's logo and the word
// below it across there.
#include "data/gen/recipes.h"
#include "data/gen/text.h"
#include "data/palettes/title/scene_pages.h"

namespace {

using datagen::Canvas;

Canvas title_picture() {
  Canvas c(320, 200);
  pages::space_backdrop(c, 0x771, 1.0);
  pages::planet(c, 250, 232, 110, pages::sea(), 0.7);
  pages::planet(c, 40, 124, 14, pages::ember(), 2.0);
  pages::big_text_centred(c, 160, 14, "KVD", 6, pages::gold());
  datagen::draw_text_centred(c, 160, 160, "THE VOYAGE OF THE KESTREL", pages::cyan()[13], pages::BLACK);
  datagen::draw_text_centred(c, 160, 178, "eight worlds - twelve pods", pages::grey()[10], pages::BLACK);
  return c;
}

Canvas story_page() {
  return pages::text_page({"THE VOYAGE OF THE KESTREL",
                           {"The Kestrel carried twelve pods,",
                            "the seeds of a new home for the",
                            "people of Tarlux.",
                            "",
                            "A raid at the edge of the Oru",
                            "reach tore them from her hold.",
                            "Now they lie on eight worlds,",
                            "kept by the things that live",
                            "there.",
                            "",
                            "^Fly the bridge from world to",
                            "^world, beam down, and bring",
                            "^every pod back aboard."},
                           false,
                           0x772});
}

Canvas keys_page() {
  return pages::text_page({"KEYS ON A WORLD",
                           {"Left Right  walk",
                            "Down        crouch, look down",
                            "Up          look up",
                            "Enter       jump",
                            "Space       fire",
                            "*  +  -     salt, missile, bomb",
                            "/           jets boost",
                            "` Backquote clear the screen",
                            "F5          identify a creature",
                            "F8 F9       easier, harder",
                            "F1  F10     save, quit",
                            "Esc         leave the stage",
                            "^On the bridge: arrows and Space"},
                           false,
                           0x773});
}

Canvas home_picture() {
  Canvas c(320, 200);
  pages::space_backdrop(c, 0x774, 0.6);
  // Tarlux at dawn: the world fills the lower sky, its sun just over the limb.
  pages::planet(c, 160, 330, 200, pages::sea(), 1.9);
  datagen::radial_glow(c, 70, 132, 30, pages::amber(), 1.0, 0.2);
  pages::big_text_centred(c, 160, 22, "TARLUX", 4, pages::amber());
  datagen::draw_text_centred(c, 160, 64, "home at last", pages::cyan()[13], pages::BLACK);
  return c;
}

Canvas end_page_1() {
  return pages::text_page({"THE LAST POD",
                           {"The escape craft clears the",
                            "burning halls of the last world",
                            "and the Kestrel takes it in.",
                            "",
                            "Twelve pods rest in her hold",
                            "once more, each one humming",
                            "with the life it keeps.",
                            "",
                            "^Course laid in: Tarlux."},
                           true,
                           0x775});
}

Canvas end_page_2() {
  return pages::text_page({"HOME",
                           {"Over Tarlux the pods open one",
                            "by one and fall as seed on the",
                            "new fields.",
                            "",
                            "Oru's reach is quiet. The",
                            "Kestrel rests in high orbit,",
                            "her long voyage done.",
                            "",
                            "^Thank you for flying with us."},
                           true,
                           0x776});
}

std::vector<datagen::NamedPicture> ttl1() {
  const datagen::Palette p = pages::palette();
  return {datagen::picture("ttl1.pcx", title_picture(), p),  datagen::picture("ttl1tx1.pcx", story_page(), p),
          datagen::picture("ttl1tx2.pcx", keys_page(), p),   datagen::picture("tarlux.pcx", home_picture(), p),
          datagen::picture("endgame1.pcx", end_page_1(), p), datagen::picture("endgame2.pcx", end_page_2(), p)};
}

// The title pages' part of the title library; the intro's pictures are a part of their own.
KVD_LIBRARY_PART("ttl1.kvd", datagen::PART_SCENES + 4, ttl1);

}  // namespace
