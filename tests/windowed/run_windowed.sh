#!/usr/bin/env bash
# Plays a scenario as a person plays the game: in a real window under Xvfb, at the default frame
# cap, its presses clicked on screen. Passes when the scenario passes, frames kept coming (no gap
# over half a second, at least half the cap's rate over the run) and the last picture is not blank.
# Usage: run_windowed.sh FIELDTRIP SCENARIO OUTPUT_DIR [FIRST_DISPLAY]
# The search for a free X display starts at FIRST_DISPLAY plus a random step, so runs in parallel
# (other tests, other checkouts on the same machine) seldom race for the same one.
set -euo pipefail
fieldtrip="$1"
scenario="$2"
out="$3"
display="$(( ${4:-99} + RANDOM % 400 ))"
readonly cap=60 longest_ms=500 size=640x360
# A frozen loop never ends its scenario: it is stopped and fails well before ctest's own limit.
readonly limit_seconds=150

rm -rf "$out"
mkdir -p "$out"
status=0
SDL_AUDIODRIVER=dummy xvfb-run -a -n "$display" -s "-screen 0 ${size}x24" \
  timeout -k 5 "$limit_seconds" "$fieldtrip" --windowed --window-size "$size" --scenario "$scenario" \
  --data-dir "$out/data" --fresh-data --stats --screenshot "$out/last.png" | tee "$out/stdout.txt" || status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  echo "the run did not end within $limit_seconds s: the loop froze or stalled" >&2
  exit 1
fi
[ "$status" -eq 0 ] || exit "$status"

stats="$(grep '^frame stats:' "$out/stdout.txt")"
fps="$(sed -E 's/.*mean ([0-9.]+) fps.*/\1/' <<<"$stats")"
longest="$(sed -E 's/.*longest ([0-9.]+) ms.*/\1/' <<<"$stats")"
if ! awk -v fps="$fps" -v cap="$cap" 'BEGIN { exit !(fps >= cap / 2) }'; then
  echo "frames came too slowly: $fps fps, under half the cap of $cap" >&2
  exit 1
fi
if ! awk -v ms="$longest" -v limit="$longest_ms" 'BEGIN { exit !(ms <= limit) }'; then
  echo "the loop stalled: $longest ms between two frames (limit $longest_ms ms)" >&2
  exit 1
fi
# A blank picture is one colour: its spread of values is about nothing.
spread="$(convert "$out/last.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)"
if ! awk -v s="$spread" 'BEGIN { exit !(s > 0.03) }'; then
  echo "the last picture is blank (spread $spread): $out/last.png" >&2
  exit 1
fi
echo "windowed run: $fps fps, longest frame $longest ms, picture spread $spread"
