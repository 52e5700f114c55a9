#!/usr/bin/env bash
# check-package.sh BUILD_DIR OUT_DIR: makes the .deb of an already built tree with CPack into
# OUT_DIR, lists it (dpkg-deb -c), unpacks it and checks what an installation gives: the
# programs start from the installed folder, the desktop entry passes desktop-file-validate and
# its command is installed, the MIME type, the icons and the equations document are there, the
# command-line tool needs no Qt library and reaches the installed program that draws its graphs
# and reports.
set -euo pipefail
build="$(cd "$1" && pwd)"
out="$2"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

(cd "$build" && cpack -G DEB -B "$out" >&2)
deb="$(ls -t "$out"/seismoterra_*.deb | head -n 1)"
echo "$deb"
dpkg-deb -c "$deb"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
fail() { echo "check-package: $*" >&2; exit 1; }

for f in usr/bin/seismoterra usr/bin/seismoterra-cli \
  usr/libexec/seismoterra/seismoterra-cli-views \
  usr/share/applications/seismoterra.desktop usr/share/mime/packages/seismoterra.xml \
  usr/share/icons/hicolor/256x256/apps/seismoterra.png \
  usr/share/icons/hicolor/scalable/apps/seismoterra.svg \
  "usr/bin/Seismoterra 3.0 Equations.pdf"; do
  [ -e "$root/$f" ] || fail "$f is missing from the package"
done

desktop="$root/usr/share/applications/seismoterra.desktop"
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
command="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"
[ -x "$root/usr/bin/$command" ] || fail "the desktop entry's command $command is not installed"
icon="$(sed -n 's/^Icon=//p' "$desktop")"
[ -e "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "icon $icon is missing"
grep -q 'glob pattern="\*.tvx"' "$root/usr/share/mime/packages/seismoterra.xml" ||
  fail "the MIME type does not claim *.tvx"

# The installed programs start (the GUI's --version needs no display).
"$root/usr/bin/$command" --version | grep -q '^seismoterra ' || fail "$command --version fails"
"$root/usr/bin/seismoterra-cli" --version | grep -q '^seismoterra-cli ' ||
  fail "seismoterra-cli --version fails"

# The tool loads no Qt library; for graphs and report it starts the installed program beside it.
if readelf -d "$root/usr/bin/seismoterra-cli" | grep -q 'NEEDED.*libQt'; then
  fail "seismoterra-cli needs a Qt library"
fi
example="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/examples/tank-pad-english.tvx"
"$root/usr/bin/seismoterra-cli" graphs "$example" --out "$root/pictures" >/dev/null ||
  fail "seismoterra-cli graphs fails"
[ -s "$root/pictures/1-N60.png" ] || fail "seismoterra-cli graphs wrote no pictures"
"$root/usr/bin/seismoterra-cli" report "$example" --output "$root/report.pdf" >/dev/null ||
  fail "seismoterra-cli report fails"
head -c 5 "$root/report.pdf" | grep -q '^%PDF-' || fail "seismoterra-cli report wrote no PDF"

depends="$(dpkg-deb -f "$deb" Depends)"
for p in qt6-qpa-plugins libqt6widgets6 libturbojpeg0; do
  case "$depends" in *"$p"*) ;; *) fail "Depends lacks $p: $depends" ;; esac
done
echo "check-package: $(basename "$deb") is complete" >&2
