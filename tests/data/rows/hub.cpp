// The hub's rows: its own libraries under the flight palette, the turning planet under the
// profile palette, its parts of misc.kvd (shown with palettes of their own) and endmsg.kvd,
// and its sounds.
#include "tests/data/data_manifest.h"

namespace {

using namespace manifest;

constexpr int HUB_PANEL_W = 66, HUB_PANEL_H = 28;   // the picture panel at (59, 12), above the view
constexpr int HUB_TEXT1_W = 136, HUB_TEXT1_H = 25;  // (127, 9) inside the cleared x 125..262
constexpr int HUB_TEXT_W = 60, HUB_TEXT_H = 20;     // (69, 135) and (189, 135); txt4 one row more
constexpr int HUB_SPIN_W = 40, HUB_SPIN_H = 40;     // the profile's box at (10, 30)

std::vector<Picture> text_panels() {
  return {{"txt1.pcx", Use::SHOWN, HUB_TEXT1_W, HUB_TEXT1_H},
          {"txt2.pcx", Use::SHOWN, HUB_TEXT_W, HUB_TEXT_H},
          {"txt3.pcx", Use::SHOWN, HUB_TEXT_W, HUB_TEXT_H},
          {"txt4.pcx", Use::SHOWN, HUB_TEXT_W, HUB_TEXT_H + 1}};
}

Library destination(const std::string& file, const std::string& prefix, int planets,
                    const std::string& panel) {
  return {file, Family::OWN,
          numbered(prefix, 1, planets, Use::SPRITE) +
              std::vector<Picture>{{panel, Use::SHOWN, HUB_PANEL_W, HUB_PANEL_H}} + text_panels()};
}

Rows hub_rows() {
  Rows r;
  std::vector<Picture> spins;
  for (int n = 1; n <= 5; ++n) spins.push_back({"pspin" + std::to_string(n) + ".pcx", Use::SHOWN, HUB_SPIN_W, HUB_SPIN_H});
  std::vector<Picture> profiles;
  for (const char* n : {"w1-prof.pcx", "w3-prof.pcx", "w4-prof.pcx", "w6-prof.pcx", "w7-prof.pcx", "w8-prof.pcx"})
    profiles.push_back({n, Use::SCREEN});
  r.libraries = {
      {"misc.kvd", Family::LEVEL,
       {{"hitpal.pcx", Use::SHOWN, 0, 0, true}, {"loading.pcx", Use::SCREEN, 0, 0, true}}},
      {"endmsg.kvd", Family::OWN, profiles},
      {"bridge.kvd", Family::OWN,
       std::vector<Picture>{{"brdg2v.pcx", Use::SCREEN},
                            {"blankv.pcx", Use::SCREEN},
                            {"sights.pcx", Use::SPRITE, 45, 27},
                            {"left.pcx", Use::SPRITE, 17, 7},
                            {"right.pcx", Use::SPRITE, 17, 7}} +
           numbered("stars", 1, 3, Use::SPRITE, "v") + numbered("spexp", 1, 6, Use::SPRITE)},
      {"insts.kvd", Family::OWN,
       {{"lgt1r.pcx", Use::SHOWN, 3, 2}, {"lgt1g.pcx", Use::SHOWN, 3, 2},
        {"lgt1b.pcx", Use::SHOWN, 3, 2}, {"lgt1y.pcx", Use::SHOWN, 3, 2},
        {"lgt1lb.pcx", Use::SHOWN, 3, 2}, {"lgt1o.pcx", Use::SHOWN, 3, 2},
        {"bbar.pcx", Use::SHOWN, 3, 24}}},
      {"hyphole.kvd", Family::OWN,
       numbered("hyp", 1, 6, Use::SPRITE) +
           std::vector<Picture>{{"hyp8.pcx", Use::SHOWN, 320, 74},
                                {"hyprof.pcx", Use::SHOWN, HUB_PANEL_W, HUB_PANEL_H}} +
           text_panels()},
      {"elecp.kvd", Family::OWN, numbered("elec", 1, 5, Use::SPRITE)},
      {"astroids.kvd", Family::OWN, numbered("ast", 1, 20, Use::SPRITE)},
      {"pods.kvd", Family::OWN, numbered("pod", 1, 10, Use::SPRITE)},
      {"regn.kvd", Family::OWN, numbered("reg", 1, 7, Use::SPRITE)},
      destination("halvn.kvd", "hlv", 9, "hlvprof.pcx"),
      destination("quesd.kvd", "qes", 10, "qesprof.pcx"),
      destination("lum.kvd", "lum", 10, "prof1.pcx"),
      destination("zendr.kvd", "zen", 10, "zenprof.pcx"),
      destination("keth.kvd", "keth", 10, "kethprof.pcx"),
      destination("artica.kvd", "art", 10, "artprof.pcx"),
      {"pspin.kvd", Family::OWN, spins},
  };
  // The hole's sound outlasts the hole's opening, the approach's about the approach; every shot
  // and hit waits for the rest of the hum.
  r.sounds = {{"sf1", 1.5}, {"sf20", 2.5}, {"sf34", 0.2}, {"sf13", 0.3}, {"hit", 0.35}};
  return r;
}

KVD_DATA_ROWS("hub", hub_rows);

}  // namespace
