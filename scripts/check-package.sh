#!/usr/bin/env bash
# Builds the .deb from a configured and built build folder into a scratch
# folder and checks it as a Debian user would meet it: the file name, the
# control fields, every file a player needs and nothing a developer does, a
# dependency on the package of every library the program links, lintian
# without errors, a valid desktop entry, a manual page that renders and a
# 256x256 icon.
#
#     bash scripts/check-package.sh [build folder]    (default: build)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/quorvel-package-XXXXXX")"
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

version="$("$build/quorvel" --version | awk '{print $2}')"
arch="$(dpkg --print-architecture)"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb="$work/quorvel_${version}_${arch}.deb"
[ -f "$deb" ] || { ls "$work" >&2; fail "cpack did not make $(basename "$deb")"; exit 1; }
echo "made $(basename "$deb") ($(du -k "$deb" | cut -f1) kB)"

# --- control fields ---
for field in Package Version Architecture Maintainer Description Depends Section; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "no $field field"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is not the program's $version"

# --- contents: what a player needs, and none of the developer's tools ---
dpkg-deb -c "$deb" | sed -E 's|^.* \./|/|' >"$work/contents"
for file in /usr/games/quorvel /usr/share/applications/quorvel.desktop \
  /usr/share/icons/hicolor/256x256/apps/quorvel.png /usr/share/man/man6/quorvel.6.gz \
  /usr/share/doc/quorvel/copyright /usr/share/doc/quorvel/changelog.gz \
  /usr/share/quorvel/Shader/texture.vert /usr/share/quorvel/Sound/Scream.wav \
  /usr/share/quorvel/Models/Earth.dae "/usr/share/quorvel/Models/Lens Flare/Halo.bmp"; do
  grep -qxF "$file" "$work/contents" || fail "missing $file"
done
if grep -E '_tests$|/bench_|\.py$|/tools/|/tests/|\.cpp$|\.h$' "$work/contents"; then
  fail "developer files in the package (above)"
fi
for data in Models Shader Sound; do
  expected="$(cd "$root/$data" && find . -type f | wc -l)"
  packaged="$(grep -c "^/usr/share/quorvel/$data/.*[^/]$" "$work/contents" || true)"
  [ "$expected" = "$packaged" ] || fail "$data: $packaged files packaged, $expected in the tree"
done

# --- dependencies: the package of every library the program links ---
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
depended="$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')"  # the package names alone
# the HUD's font is read at run time, so no library names its package
grep -qxF fonts-liberation <<<"$depended" || fail "Depends does not name fonts-liberation, the HUD's font"
dpkg-deb -x "$deb" "$work/root"
for soname in $(objdump -p "$work/root/usr/games/quorvel" | awk '/NEEDED/ {print $2}'); do
  path="$(ldconfig -p | awk -v s="$soname" '$1 == s && !found {print $NF; found = 1}')"
  [ -n "$path" ] || { fail "cannot find $soname"; continue; }
  owner=""
  # dpkg knows a library by the path its package ships, with or without
  # the /usr of a merged /usr, as the link or as the file
  for candidate in "$path" "/usr$path" "$(readlink -f "$path")"; do
    owner="$(dpkg -S "$candidate" 2>/dev/null | head -1 | cut -d: -f1 || true)"
    [ -n "$owner" ] && break
  done
  [ -n "$owner" ] || { fail "no package owns $path"; continue; }
  grep -qxF "$owner" <<<"$depended" || fail "$soname is in $owner, which Depends does not name"
done

# --- the Debian checks ---
lintian --info "$deb" >"$work/lintian.log" 2>&1 || true
grep -v '^running with root privileges' "$work/lintian.log" || true
grep -q '^E: ' "$work/lintian.log" && fail "lintian reports errors"
desktop-file-validate "$work/root/usr/share/applications/quorvel.desktop" || fail "desktop entry is not valid"
man_warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man6/quorvel.6.gz" 2>&1 >"$work/man.txt")"
[ -z "$man_warnings" ] || fail "man page warnings: $man_warnings"
grep -q "QUORVEL_DATA" "$work/man.txt" && grep -q "EXIT STATUS" "$work/man.txt" || fail "man page did not render"
# PNG: width and height are the big-endian words at bytes 16 and 20
size="$(od -An -tx1 -j16 -N8 "$work/root/usr/share/icons/hicolor/256x256/apps/quorvel.png" | tr -d ' \n')"
[ "$size" = "0000010000000100" ] || fail "icon is not 256x256 (IHDR $size)"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package checks passed"
