#!/usr/bin/env bash
# Regenerates the economy study: builds the simulation (tools/economy), plays the twenty levels
# headless without and with the double-reward videos, writes the tables into docs/economy.md
# (between its "economy-table" markers) and draws docs/economy.png with gnuplot.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v gnuplot > /dev/null; then
  echo "installing: gnuplot-nox"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends gnuplot-nox
fi
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j8 --target kestrel-economy
out=build/economy
mkdir -p "$out"
build/tools/kestrel-economy --csv "$out/economy.csv" --table "$out/table.md" --prices "$out/cars.csv"
gnuplot -e "data='$out/economy.csv'; cars='$out/cars.csv'; out='docs/economy.png'" scripts/economy.gp
awk -v table="$out/table.md" '
  /<!-- economy-table -->/ { print; while ((getline line < table) > 0) print line; skip = 1; next }
  /<!-- \/economy-table -->/ { skip = 0 }
  !skip { print }
' docs/economy.md > "$out/economy.md"
mv "$out/economy.md" docs/economy.md
echo "docs/economy.md and docs/economy.png regenerated"
