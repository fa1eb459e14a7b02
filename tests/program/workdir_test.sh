#!/usr/bin/env bash
# Started from another folder, the program works in the folder that holds it.
set -euo pipefail
probe="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/game folder" "$dir/elsewhere"
cp "$probe" "$dir/game folder/probe"
got=$(cd "$dir/elsewhere" && "../game folder/probe")
want=$(cd "$dir/game folder" && pwd -P)
if [ "$got" != "$want" ]; then
  echo "working folder: got '$got', want '$want'" >&2
  exit 1
fi
