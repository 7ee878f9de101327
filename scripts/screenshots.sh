#!/usr/bin/env bash
# Makes the README's screenshots: plays docs/screenshots/shots.scn in a 1280 x 720 window (on
# a virtual display when there is none) and saves each frame, halved to 640 x 360, in
# docs/screenshots/ in 160 colours. Needs a build (build/kestrel) and python3-pil for the resizing.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
run=(build/kestrel --store :memory: --script "$out/shots.scn")
sed "s#^screenshot #screenshot $out/#" docs/screenshots/shots.scn > "$out/shots.scn"
if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"); fi
"${run[@]}"
/usr/bin/python3 - "$out" docs/screenshots <<'PY'
import pathlib, sys
from PIL import Image
src, dst = map(pathlib.Path, sys.argv[1:])
for f in sorted(src.glob("*.png")):
    small = Image.open(f).convert("RGB").resize((640, 360), Image.LANCZOS)
    small.quantize(colors=160, method=Image.Quantize.MEDIANCUT).save(dst / f.name, optimize=True)
    print(dst / f.name)
PY
