#!/bin/sh
# Usage: links-no-library-code.sh PROGRAM LIBRARY.a
# Fails when PROGRAM holds code or data of the static LIBRARY: any global symbol that an object
# of the library defines (functions, data, read-only data; weak inline and template copies left
# out, since every program that uses the same header has them) and that the program defines too.
set -eu
program=$1
library=$2
for file in "$program" "$library"; do
  if [ ! -f "$file" ]; then
    echo "missing: $file (build it first)" >&2
    exit 2
  fi
done
strong_symbols() {
  nm -g --defined-only -P "$1" 2>/dev/null | awk '$2 ~ /^[TDBR]$/ { print $1 }' | sort -u
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
strong_symbols "$library" > "$tmp/library"
strong_symbols "$program" > "$tmp/program"
if [ ! -s "$tmp/library" ]; then
  echo "no symbols read from $library" >&2
  exit 2
fi
comm -12 "$tmp/library" "$tmp/program" > "$tmp/shared"
if [ -s "$tmp/shared" ]; then
  echo "$(basename "$program") holds $(wc -l < "$tmp/shared") symbols of $(basename "$library"), such as:" >&2
  head -5 "$tmp/shared" | c++filt >&2
  exit 1
fi
echo "$(basename "$program") holds nothing of $(basename "$library")"
