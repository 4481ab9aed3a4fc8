#!/usr/bin/env bash
# What a level playing in the window costs without a graphics card: world 3's demo in a 960 x 720
# window under a private Xvfb (software rendering), on the real clock, once for each scaling with
# the renderer the frontend chooses and once with OpenGL forced (how the window drew before it
# chose: every scaling pass rasterised by the software OpenGL).
#
#   scripts/window_cost.sh [seconds [build directory]]     (20 s a run, build/)
#
# Builds the game and the measurement program first. Needs Xvfb (package xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build="${2:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" >/dev/null
if [ ! -x "$build/bench/window_cost_measure" ]; then
  echo "window_cost_measure was not built (SDL2, x11 and xtst are needed)" >&2
  exit 2
fi
echo "$(nproc) cores; load average $(cut -d' ' -f1-3 /proc/loadavg)"
for scale in sharp nearest linear; do
  for renderer in "" opengl; do
    SDL_RENDER_DRIVER="$renderer" KVD_SCALE="$scale" "$build/bench/window_cost_measure" "$seconds" "$(pwd)/$build/game"
  done
done
