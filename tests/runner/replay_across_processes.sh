#!/bin/bash
# A run recorded by one process and replayed by another prints the same end state.
# Usage: replay_across_processes.sh FIELDTRIP SCENARIO
set -euo pipefail
fieldtrip=$1
scenario=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$fieldtrip" --headless --scenario "$scenario" --data-dir "$work/data" --fresh-data \
  --record "$work/run.replay" >"$work/recorded.txt"
"$fieldtrip" --headless --replay "$work/run.replay" >"$work/replayed.txt"

recorded=$(grep -o 'end state transforms [0-9a-f]*, store [0-9a-f]*' "$work/recorded.txt")
replayed=$(grep -o 'end state transforms [0-9a-f]*, store [0-9a-f]*' "$work/replayed.txt")
echo "recorded: $recorded"
echo "replayed: $replayed"
[ -n "$recorded" ] && [ "$recorded" = "$replayed" ] && grep -q 'the same as recorded' "$work/replayed.txt"
