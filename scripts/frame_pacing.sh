#!/usr/bin/env bash
# How the window keeps the game's frames and what starting a program of the chain costs, under
# a private Xvfb (software rendering): world 3's demo on the real clock in a 960 x 720 window
# (frames completed and presented, presented twice or never, completion to present; the
# window's process's memory), then the demo show on the virtual clock (spawn to the child's
# first video write, the libraries a child maps).
#
#   scripts/frame_pacing.sh [seconds [game directory]]     (20 s, build/game)
#
# Builds the game and the measurement first; the game directory may be another build's (its
# programs are measured from outside their code). Needs Xvfb (package xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build=build
game="${2:-$build/game}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target frame_pacing_measure >/dev/null
if [ ! -x "$build/bench/frame_pacing_measure" ]; then
  echo "frame_pacing_measure was not built (SDL2, x11 and xtst are needed)" >&2
  exit 2
fi
echo "$(nproc) cores; load average $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/frame_pacing_measure" "$seconds" "$(cd "$game" && pwd)"
