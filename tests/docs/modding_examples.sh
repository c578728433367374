#!/usr/bin/env bash
# docs/modding.md's examples keep working: every block fenced as "```a3f NAME" is written to
# NAME and every "```sh" block is run, in that order, in a scratch folder holding a copy of the
# game's media, with the inspector on the PATH. The inspector exits 1 for a file the game
# would refuse, which fails this script.
# Usage: modding_examples.sh DOC MEDIA_DIR INSPECTOR
set -euo pipefail
doc=$1
media=$2
inspector=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$media"/* "$work"/
mkdir "$work/bin"
ln -s "$inspector" "$work/bin/skimflare-inspect"

# Splits the page into files: a3f blocks under their names, sh blocks into one script.
awk -v work="$work" '
    /^```a3f / { out = work "/" $2; kind = "file"; printf "" > out; next }
    /^```sh$/  { out = work "/examples.sh"; kind = "sh"; next }
    /^```/     { if (kind != "") close(out); kind = ""; next }
    kind != "" { print >> out }
' "$doc"

[ -s "$work/examples.sh" ] || { echo "FAIL: no sh examples found in $doc" >&2; exit 1; }
models=$(awk '/^```a3f /{print $2}' "$doc")
[ -n "$models" ] || { echo "FAIL: no a3f examples found in $doc" >&2; exit 1; }
echo "models on the page: $models"
cat "$work/examples.sh"
# ImageMagick's own convert, as the page means it.
(cd "$work" && PATH="$work/bin:/usr/bin:$PATH" bash -euo pipefail examples.sh)
# Every model the page shows loads, its texture included.
for model in $models; do
    (cd "$work" && "$inspector" "$model") | tee "$work/report.txt"
    grep -qx 'textureResult: ok' "$work/report.txt" || grep -qx 'textureFile: ' "$work/report.txt" ||
        { echo "FAIL: the texture of $model does not load" >&2; exit 1; }
done
echo PASS
