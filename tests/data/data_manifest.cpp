#include "tests/data/data_manifest.h"

namespace manifest {
namespace {

// prefix + first..last + ".pcx" (+ suffix before the extension, as "dor" n "bd.pcx").
std::vector<Picture> numbered(const std::string& prefix, int first, int last, Use use,
                              const std::string& suffix = "") {
  std::vector<Picture> out;
  for (int n = first; n <= last; ++n) out.push_back({prefix + std::to_string(n) + suffix + ".pcx", use});
  return out;
}

std::vector<Picture> operator+(std::vector<Picture> a, const std::vector<Picture>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

constexpr int ICON_MAX_W = 22, ICON_MAX_H = 12;      // icons 22 apart across, 12 down
constexpr int POD_MAX_W = 18, POD_MAX_H = 23;        // the right column ends at x 319; rows 23 apart
constexpr int PANEL_MAX_W = 165, PANEL_MAX_H = 25;   // from (137, 175): clear of the right pods

}  // namespace

const std::vector<Library>& libraries() {
  static const std::vector<Library> list{
      {"misc.kvd", Family::LEVEL,
       std::vector<Picture>{{"brdr1.pcx", Use::SCREEN},
                            {"bltxt.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
                            {"pod1.pcx", Use::SHOWN, POD_MAX_W, POD_MAX_H},
                            {"bmpic.pcx", Use::SHOWN, ICON_MAX_W, ICON_MAX_H},
                            {"slpic.pcx", Use::SHOWN, ICON_MAX_W, ICON_MAX_H},
                            {"mspic.pcx", Use::SHOWN, ICON_MAX_W, ICON_MAX_H},
                            {"sspic.pcx", Use::SHOWN, ICON_MAX_W, ICON_MAX_H},
                            {"pod2.pcx", Use::SPRITE},
                            {"sorb1.pcx", Use::SPRITE},
                            {"sorb2.pcx", Use::SPRITE},
                            {"bomb.pcx", Use::SPRITE},
                            {"jets.pcx", Use::SPRITE},
                            {"missile.pcx", Use::SPRITE},
                            {"velshard.pcx", Use::SPRITE}} +
           numbered("exp", 1, 4, Use::SPRITE) + numbered("salt", 1, 2, Use::SPRITE)},
      {"dorin.kvd", Family::LEVEL, numbered("dorin", 1, 18, Use::SPRITE)},
      {"dorbd.kvd", Family::LEVEL, numbered("dor", 1, 9, Use::SPRITE, "bd")},
      {"msgs.kvd", Family::LEVEL,
       {{"pincer.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
        {"neander.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
        {"icecat.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H},
        {"iceman.pcx", Use::SHOWN, PANEL_MAX_W, PANEL_MAX_H}}},
      {"endmsg.kvd", Family::OWN, {{"w3-end.pcx", Use::SHOWN}}},
      {"w3-lscp.kvd", Family::LEVEL,
       std::vector<Picture>{{"w3-bk1.pcx", Use::SCREEN}} + numbered("sprite", 1, 3, Use::SPRITE)},
      {"w3-enem1.kvd", Family::LEVEL, numbered("enem", 1, 14, Use::SPRITE)},
      {"w3-boss.kvd", Family::LEVEL,
       std::vector<Picture>{{"w3-bkb.pcx", Use::SCREEN}} + numbered("icem", 1, 11, Use::SPRITE)},
  };
  return list;
}

const std::vector<Sound>& sounds() {
  // The beam holds each frame for one "sf11a"; refills play their pick-up sound once per step.
  static const std::vector<Sound> list{
      {"mfir", 0.3},  {"sf36s", 0.3}, {"sf36l", 0.6}, {"sf69a", 0.4}, {"sf11a", 0.2},
      {"sf11b", 0.8}, {"sf33", 0.15}, {"sf32a", 0.2}, {"sf9", 0.2},   {"sf55a", 0.2},
      {"sf87a", 0.8}, {"sf78b", 1.0}, {"sf67", 1.0},  {"sf43", 1.0},  {"sf75a", 1.0},
      {"computer", 7.9},
  };
  return list;
}

const std::vector<ProgramSamples>& program_samples() {
  static const std::vector<ProgramSamples> list{
      {"quesdale", {"mfir", "sf36s", "sf36l", "sf69a", "sf11a", "sf11b", "sf33", "sf32a", "sf9",
                    "sf55a", "sf87a", "sf78b", "sf67", "sf43", "sf75a"}},
  };
  return list;
}

}  // namespace manifest
