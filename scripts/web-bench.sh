#!/usr/bin/env bash
# The headless race frame, the desktop build against the browser build under node: 45 s of a
# six-car race driven by the computer (bench/web/race.scn) minus its set-up alone
# (bench/web/race_setup.scn), over 2700 frames, the best of a few runs each. Also prints the
# browser build's first load, gzipped. Needs build/kestrel and build-web/ (scripts/web-build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
best() {  # command...: the shortest wall time of $runs runs, in seconds
  local b="" t0 t1 d
  for _ in $(seq "$runs"); do
    t0=$(date +%s.%N); "$@" >/dev/null 2>&1; t1=$(date +%s.%N)
    d=$(echo "$t1 - $t0" | bc -l)
    if [ -z "$b" ] || (( $(echo "$d < $b" | bc -l) )); then b=$d; fi
  done
  echo "$b"
}
frame() {  # name, command...: milliseconds per frame of the race
  local name="$1"; shift
  local full setup
  full=$(best "$@" --headless --store :memory: --script bench/web/race.scn)
  setup=$(best "$@" --headless --store :memory: --script bench/web/race_setup.scn)
  printf '%-28s %.3f ms per frame (race %.2f s, set-up %.2f s)\n' "$name" \
    "$(echo "($full - $setup) * 1000 / 2700" | bc -l)" "$full" "$setup"
}
frame "desktop build" build/kestrel
frame "browser build under node" node --no-experimental-fetch build-web/kestrel.js
cmake -DDIR=build-web -DLIMIT=2097152 \
  "-DFILES=index.html;manifest.webmanifest;kestrel.js;kestrel.wasm;fonts/DejaVuSans.ttf;fonts/DejaVuSans-Bold.ttf" \
  -P web/check_size.cmake
