// "open4" .. "open7": the four bars of the page theme, played in turn (twice over while a title
// or game-end page is shown, and round and round under world 6's end picture). Each bar is one
// chord of a slow round (I, vi, IV, V in D major): a bass note, an arpeggio climbing over it
// and a soft high bell on the bar's first beat, so the four loop into each other without a seam.
#include <cmath>

#include "data/gen/recipes.h"
#include "data/gen/sound.h"

namespace {

using namespace datagen;

constexpr double BAR_SECONDS = 2.4;
constexpr int NOTES_A_BAR = 8;

double midi_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Wave bar(int bass, const int (&chord)[3], int bell) {
  Osc low, arp, high;
  const double note_length = BAR_SECONDS / NOTES_A_BAR;
  return synth(BAR_SECONDS, [&](double t) {
    const int i = static_cast<int>(t / note_length);
    const double in_note = t - i * note_length;
    const int pattern[NOTES_A_BAR] = {0, 1, 2, 1, 0, 1, 2, 1};
    const int note = chord[pattern[i % NOTES_A_BAR]] + (i >= 4 ? 12 : 0);
    const double b = 0.42 * low.triangle(midi_hz(bass)) * attack_release(t, 0.01, BAR_SECONDS, 0.08);
    const double a = 0.34 * arp.square(midi_hz(note), 0.3) * attack_release(in_note, 0.004, note_length, 0.05) *
                     decay(in_note, 0.22);
    const double h = 0.22 * high.sine(midi_hz(bell)) * decay(t, 0.5);
    return b + a + h;
  });
}

std::vector<uint8_t> open4() { return finish_sound(bar(38, {62, 66, 69}, 86)); }  // D
std::vector<uint8_t> open5() { return finish_sound(bar(35, {59, 62, 66}, 83)); }  // B minor
std::vector<uint8_t> open6() { return finish_sound(bar(31, {55, 59, 62}, 79)); }  // G
std::vector<uint8_t> open7() { return finish_sound(bar(33, {57, 61, 64}, 81)); }  // A

KVD_SOUND("open4", open4);
KVD_SOUND("open5", open5);
KVD_SOUND("open6", open6);
KVD_SOUND("open7", open7);

}  // namespace
