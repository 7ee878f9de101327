#!/usr/bin/env bash
# Installs the Debian packages Kestrel builds against, when any is missing (the browser build's
# too: emscripten, node with the acorn modules its optimiser needs, tcl for SQLite's
# amalgamation, fontTools to cut the page's fonts down; chromium for its phone test).
set -euo pipefail
PKGS=(build-essential cmake pkg-config git
      libbullet-dev libsqlite3-dev libglm-dev libstb-dev fonts-dejavu-core
      libglfw3-dev libgl-dev libopenal-dev
      googletest libgtest-dev libgmock-dev libbenchmark-dev
      clang libclang-rt-14-dev clang-format
      xvfb xauth libgl1-mesa-dri
      emscripten node-acorn nodejs tcl python3-fonttools gzip
      chromium)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
