#!/usr/bin/env bash
# Builds the browser version (WebAssembly + WebGL 2) into build-web/: installs what is missing
# (emscripten and the rest, scripts/install-deps.sh), builds Bullet and SQLite for the web once
# into the cache folder (scripts/web-deps.sh), then the game with the "web" CMake preset.
# scripts/web-serve.sh then serves the page.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
scripts/web-deps.sh
cmake --preset web "$@"
cmake --build build-web -j"${KESTREL_JOBS:-$(nproc)}"
echo "built: build-web/index.html (serve it with scripts/web-serve.sh)"
