#!/usr/bin/env bash
# Plays every headless scenario and the twenty-level session with two builds of the game and
# says whether each printed the same log and the same state hashes: the check that a change
# meant to keep behaviour (a move, a rename, a new layout) kept it.
#
#   scripts/same-play.sh OLD_BIN NEW_BIN [OUT_DIR]
#
# Each run is `--headless --store :memory: --log --hash-every 20 --seed 1 --script F`; the
# session's two starts share a file store as in the test command. Exit 0 when every pair is
# identical; otherwise the differing files are listed (their outputs are kept in OUT_DIR,
# default build/same-play, as OLD/... and NEW/...) and the exit is 1.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -lt 2 ]]; then
  echo "usage: scripts/same-play.sh OLD_BIN NEW_BIN [OUT_DIR]" >&2
  exit 2
fi
old="$(realpath "$1")" new="$(realpath "$2")" out="${3:-build/same-play}"
for b in "$old" "$new"; do
  [[ -x "$b" ]] || { echo "same-play: $b is not a program" >&2; exit 2; }
done
rm -rf "$out" && mkdir -p "$out/OLD" "$out/NEW"

play() {  # BIN SIDE
  local bin="$1" side="$2" scn rel
  while IFS= read -r scn; do
    rel="${scn#tests/scenarios/}"
    mkdir -p "$out/$side/$(dirname "$rel")"
    # The exit code is part of what a scenario prints.
    { "$bin" --headless --store :memory: --log --hash-every 20 --seed 1 --script "$scn" 2>&1 || echo "exit $?"; } \
      > "$out/$side/$rel.out"
  done < <(find tests/scenarios -name '*.scn' | sort)
  local store="$out/$side/session.db"
  for scn in tests/session/twenty_levels.scn tests/session/next_start.scn; do
    { "$bin" --headless --store "$store" --log --hash-every 20 --seed 1 --script "$scn" 2>&1 || echo "exit $?"; } \
      > "$out/$side/session_$(basename "$scn").out"
  done
}

play "$old" OLD & play "$new" NEW & wait
if diff -rq "$out/OLD" "$out/NEW" --exclude='*.db*' > "$out/differ.txt"; then
  echo "same-play: $(find "$out/OLD" -name '*.out' | wc -l) runs, every log and hash identical"
else
  echo "same-play: these runs differ:" && cat "$out/differ.txt"
  exit 1
fi
