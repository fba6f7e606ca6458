#!/usr/bin/env bash
# SIGTERM and SIGINT end a windowed run during the boot within a second, with exit code 0: the
# signal comes after 3 s, and a run still there a second later is killed and fails.
# Usage: signals_end_the_run.sh FIELDTRIP OUTPUT_DIR [FIRST_DISPLAY]
set -euo pipefail
fieldtrip="$1"
out="$2"
display="$(( ${3:-99} + RANDOM % 400 ))"

rm -rf "$out"
mkdir -p "$out"
for signal in TERM INT; do
  status=0
  SDL_AUDIODRIVER=dummy xvfb-run -a -n "$display" -s "-screen 0 640x360x24" \
    timeout --preserve-status -k 1 -s "$signal" 3 \
    "$fieldtrip" --window-size 640x360 --data-dir "$out/data" --fresh-data || status=$?
  if [ "$status" -ne 0 ]; then
    echo "SIG$signal during the boot: exit code $status (137: still running a second later)" >&2
    exit 1
  fi
  echo "SIG$signal during the boot: exit code 0"
done
