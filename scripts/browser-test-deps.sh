#!/usr/bin/env bash
# Installs what the browser build's phone test (tests/web) needs beside Debian's chromium
# (scripts/install-deps.sh installs that): puppeteer-core from the npm registry, at the version
# tests/web/package-lock.json pins, into .cache/browser-test (git ignores it). A second run
# finds it there and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=.cache/browser-test
if [ -f "$dir/node_modules/puppeteer-core/package.json" ] && cmp -s tests/web/package-lock.json "$dir/package-lock.json"; then
  exit 0
fi
if ! command -v npm > /dev/null; then  # Debian's nodejs comes without it
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends npm
fi
rm -rf "$dir"
mkdir -p "$dir"
cp tests/web/package.json tests/web/package-lock.json "$dir/"
# No install scripts: puppeteer-core downloads nothing, it drives the system's chromium.
(cd "$dir" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
