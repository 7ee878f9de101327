#!/usr/bin/env bash
# The page's two interface faces (DejaVu Sans and Sans Bold, from the system's fonts), cut down
# to the characters the game can show: printable ASCII and Latin-1 (what a player can type in
# a name field too), general punctuation, arrows and a few signs. The metrics of what is kept
# are the full faces' own, so text lays out as on the desktop.
set -euo pipefail
# Debian's python, which has fontTools (python3-fonttools), whatever python3 is first on PATH.
out="${1:?usage: subset-fonts.sh OUTPUT_FOLDER}"
src=/usr/share/fonts/truetype/dejavu
mkdir -p "$out"
unicodes="U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+2044,U+20AC,U+2122,U+2190-2195,U+2212,U+2215,U+25B2-25BC"
for face in DejaVuSans DejaVuSans-Bold; do
  /usr/bin/python3 -m fontTools.subset "$src/$face.ttf" --unicodes="$unicodes" --layout-features='kern,liga' \
    --no-hinting --desubroutinize --output-file="$out/$face.ttf"
done
