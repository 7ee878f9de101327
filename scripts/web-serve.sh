#!/usr/bin/env bash
# Serves the browser build (build-web/, made by scripts/web-build.sh) on this machine:
# open http://localhost:8080/ (another port: scripts/web-serve.sh 9000). Ctrl+C stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
if [ ! -f build-web/kestrel.wasm ]; then
  echo "web-serve: no browser build yet; run scripts/web-build.sh first" >&2
  exit 1
fi
echo "Kestrel at http://localhost:$port/"
cd build-web && exec python3 -m http.server "$port" --bind 127.0.0.1
