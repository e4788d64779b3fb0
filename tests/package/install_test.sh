#!/usr/bin/env bash
# Makes the Debian package from the build, installs it on this machine as a
# school's IT would (apt-get install ./motilab_….deb), runs the installed
# programs on the installed sample, checks the menu entry, the file type and
# the software centres' description, and removes the package again, checking
# that nothing of it is left.
#   install_test.sh BUILD_DIR CPACK VERSION
# Exit 77 (skipped) where packages cannot be installed: not root, no apt, or a
# motilab package already installed that is not ours to remove.
set -uo pipefail
build=$1 cpack=$2 version=$3
skip() { echo "SKIPPED: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
command -v apt-get >/dev/null && command -v dpkg >/dev/null || skip "no apt-get/dpkg here"
if dpkg-query -W -f='${Status}' motilab 2>/dev/null | grep -q "install ok installed"; then
  skip "a motilab package is installed already; it is left as it is"
fi

work=$(mktemp -d)
installed=0
fail() { echo "FAIL: $*"; exit 1; }
cleanup() {
  if [ "$installed" -eq 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q motilab >/dev/null 2>&1
  fi
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log"; fail "cpack did not make the package"; }
deb="$work/out/motilab_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" \
  >"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log"; fail "apt-get install"; }
installed=1
dpkg -L motilab | sort >"$work/files"

# The programs from their installed place, with the installed version.
[ "$(command -v motilab)" = /usr/bin/motilab ] || fail "motilab is not /usr/bin/motilab"
/usr/bin/motilab --version 2>/dev/null | grep -q "$version" || fail "motilab --version"
/usr/bin/mlbtool --version 2>/dev/null | grep -q "$version" || fail "mlbtool --version"
sample=/usr/share/motilab/sample
QT_QPA_PLATFORM=offscreen /usr/bin/mlbtool probe "$sample/hod.avi" >"$work/probe" 2>&1 ||
  fail "mlbtool probe on the installed sample"
grep -q "^frames" "$work/probe" || fail "mlbtool probe printed no frame count"
# The installed sample opens with its video, also copied alone elsewhere.
cp "$sample/hod.mlb" "$work/mine.mlb"
for project in "$sample/hod.mlb" "$sample/hod_en.mlb" "$work/mine.mlb"; do
  QT_QPA_PLATFORM=offscreen /usr/bin/motilab "$project" --screenshot "$work/shot.png" \
    >"$work/shot.log" 2>&1 || { cat "$work/shot.log"; fail "motilab $project --screenshot"; }
  [ -s "$work/shot.png" ] || fail "no screenshot of $project"
  rm -f "$work/shot.png"
done

# The menu entry starts the installed program; the file type is known and
# opens with it; the icon in its sizes; the description validates.
entry=/usr/share/applications/motilab.desktop
[ -f "$entry" ] || fail "no menu entry"
grep -q "^Exec=motilab" "$entry" || fail "the menu entry does not start motilab"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate"
fi
metainfo=$(ls /usr/share/metainfo/*.metainfo.xml 2>/dev/null | grep -i motilab)
[ -n "$metainfo" ] || fail "no metainfo"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >"$work/as.log" 2>&1 || {
    cat "$work/as.log"; fail "appstreamcli validate"; }
fi
for size in 16 32 48 128 256; do
  [ -s "/usr/share/icons/hicolor/${size}x${size}/apps/motilab.png" ] || fail "no ${size} px icon"
done
# (the desktop's file types, as the package's trigger rebuilt them)
grep -q "application/x-motilab-project:\*\.mlb" /usr/share/mime/globs2 ||
  fail "*.mlb is not in the desktop's file types"
if command -v xdg-mime >/dev/null; then
  if [ -f /usr/share/applications/mimeinfo.cache ]; then
    default=$(xdg-mime query default application/x-motilab-project 2>/dev/null)
    [ "$default" = motilab.desktop ] || fail "the project type opens with '$default'"
  else
    echo "note: no desktop database here (desktop-file-utils); the default opener is not checked"
  fi
fi

# Removed, nothing of it stays.
DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q motilab >"$work/remove.log" 2>&1 ||
  { tail -20 "$work/remove.log"; fail "apt-get remove"; }
installed=0
left=0
while read -r f; do
  if [ -f "$f" ] || [ -L "$f" ]; then echo "left behind: $f"; left=1; fi
done <"$work/files"
[ "$left" -eq 0 ] || fail "files left after removal"
if grep -q "application/x-motilab-project" /usr/share/mime/globs2; then
  fail "the file type is still registered"
fi
echo "package-ok"
