#!/usr/bin/env bash
# The layout's rules, checked on the source tree: every include names its folder, the engine has
# no source file at its root, and includes point one way (cli, desktop -> report, charts, update
# -> qtcommon -> engine). Prints each breach and exits 1 when there is one.
set -euo pipefail
root="${1:?the source tree}"
cd "$root"
status=0
breach() { echo "$1"; status=1; }

if git rev-parse --git-dir >/dev/null 2>&1; then
  sources=$(git ls-files '*.cpp' '*.h')
else
  sources=$(find . \( -name '*.cpp' -o -name '*.h' \) -not -path './build*' | sed 's#^\./##')
fi

# Includes without their folder (generated .moc files of a test are the test's own).
while IFS= read -r line; do
  [ -n "$line" ] && breach "include without its folder: $line"
done < <(grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]*"' $sources | grep -v '\.moc"' || true)

# The engine's files live in the folders of its concerns.
while IFS= read -r file; do
  [ -n "$file" ] && breach "source file at the engine's root: $file"
done < <(printf '%s\n' $sources | grep -E '^engine/[^/]+\.(cpp|h)$' || true)

# What each folder may include of the project's folders.
allowed() {
  case "$1" in
    engine) echo "engine" ;;
    qtcommon) echo "engine qtcommon" ;;
    charts) echo "engine qtcommon charts" ;;
    report) echo "engine qtcommon charts report" ;;
    update) echo "engine qtcommon update" ;;
    cli) echo "engine qtcommon charts report cli" ;;
    *) echo "" ;;
  esac
}
for folder in engine qtcommon charts report update cli; do
  ok=" $(allowed "$folder") "
  while IFS=: read -r file _ target; do
    [ -z "$file" ] && continue
    top="${target%%/*}"
    case "$top" in engine | qtcommon | charts | report | update | cli | desktop) ;; *) continue ;; esac
    [[ "$ok" == *" $top "* ]] || breach "$file includes $target: $folder may not depend on $top/"
  done < <(grep -Hno '#include "[^"]*"' $(printf '%s\n' $sources | grep "^$folder/") |
           sed 's/#include "\(.*\)"/\1/' || true)
done
exit $status
