#!/usr/bin/env bash
# motilab's headless options: --save-as writes the project through the save
# command (formulas kept) and exits 0; a file that cannot be opened, or a
# save that cannot be written, ends at once with a message and exit code 1.
set -u
motilab=$1 videos=$2 throw=$3 sample=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config"
fail() { echo "FAIL: $*"; exit 1; }

sed "s|^VideoFileName=.*|VideoFileName=$videos/avi_rgb24.avi|" "$throw" > "$work/in.mlb"
timeout 60 "$motilab" "$work/in.mlb" --save-as "$work/out.mlb" 2> "$work/err" ||
  fail "save-as exited $? ($(cat "$work/err"))"
grep -q "Soubor byl úspěšně uložen" "$work/err" || fail "no success message"
grep -Eq '^RecordFormulePhrase_0=0[.,]5\*v\^2$' "$work/out.mlb" || fail "formula lost"
grep -q '^MarksContainersNumber_Grid=3$' "$work/out.mlb" || fail "marks lost"

# Saving over the same file (repairing in place) is allowed.
timeout 60 "$motilab" "$work/out.mlb" --save-as "$work/out.mlb" 2> "$work/err" || fail "in place"

# A file standing where the folder should be: the save fails, exit 1.
touch "$work/file"
timeout 60 "$motilab" "$work/in.mlb" --save-as "$work/file/out.mlb" 2> "$work/err" &&
  fail "a failed save exited 0"
[ $? -eq 1 ] || fail "a failed save did not exit 1"

# A video that cannot be opened: the message on standard error, exit 1, no wait.
timeout 60 "$motilab" "$videos/broken_text.avi" --screenshot "$work/s.png" 2> "$work/err"
rc=$?
[ $rc -eq 1 ] || fail "broken video exited $rc"
grep -q "soubor je poškozený" "$work/err" || fail "no message for the broken video"
[ -s "$work/s.png" ] || fail "no screenshot"

# The results window on a view, pictured: exit 0 and a picture; a view name
# that does not exist is a usage error; a project the checks refuse (three
# marks only: the five-marks question is answered "Zrušit") exits 1.
for view in table time trajectory vectors formulas; do
  timeout 60 "$motilab" "$sample" --results $view --screenshot "$work/r-$view.png" \
    2> "$work/err" || fail "results $view exited $? ($(cat "$work/err"))"
  [ -s "$work/r-$view.png" ] || fail "no picture of the $view view"
done
timeout 60 "$motilab" "$sample" --results polar 2> /dev/null
[ $? -eq 2 ] || fail "unknown view accepted"
timeout 60 "$motilab" "$work/in.mlb" --results time --screenshot "$work/r.png" 2> "$work/err"
[ $? -eq 1 ] || fail "refused results did not exit 1"
grep -q "nejméně pět značek" "$work/err" || fail "no five-marks message"

# Keys and menu items on the results window as a user gives them: every graph
# view survives bare modifiers, letters, function keys and Ctrl+A; a menu item
# by its path; an item that does not exist or a key without a name is exit 2.
for view in time trajectory vectors formulas; do
  timeout 60 "$motilab" "$sample" --results $view --key shift --key "ctrl a x F1 Left space ctrl+a" \
    --menu "Zobrazení/Šířka čar a značek/velká" --screenshot "$work/k-$view.png" 2> "$work/err" \
    || fail "keys on $view exited $? ($(cat "$work/err"))"
  [ -s "$work/k-$view.png" ] || fail "no picture after keys on $view"
done
timeout 60 "$motilab" "$sample" --results trajectory --menu "&Zobrazení/Číslovat body" \
  --screenshot "$work/m.png" 2> "$work/err" || fail "menu item exited $? ($(cat "$work/err"))"
timeout 60 "$motilab" "$sample" --results time --menu "Zobrazení/Číslovat body" \
  --screenshot "$work/m2.png" 2> /dev/null
[ $? -eq 2 ] || fail "an item of another view was triggered"
timeout 60 "$motilab" "$sample" --results time --key "nosuchkey" --screenshot "$work/m3.png" 2> /dev/null
[ $? -eq 2 ] || fail "an unknown key was accepted"
timeout 60 "$motilab" "$sample" --key shift 2> /dev/null
[ $? -eq 2 ] || fail "--key without --results accepted"

# The options window of writing the edit, pictured; an unknown window name is
# a usage error, and without a video the window cannot be shown (exit 1).
timeout 60 "$motilab" "$sample" --window record-montage --screenshot "$work/w.png" 2> "$work/err" \
  || fail "record-montage window exited $? ($(cat "$work/err"))"
[ -s "$work/w.png" ] || fail "no picture of the record-montage window"
timeout 60 "$motilab" "$sample" --window formulas --screenshot "$work/f.png" 2> "$work/err" \
  || fail "formula window exited $? ($(cat "$work/err"))"
[ -s "$work/f.png" ] || fail "no picture of the formula window"
# The tracking and editing modes, entered by their buttons, pictured.
for mode in tracking editing; do
  timeout 60 "$motilab" "$sample" --window $mode --screenshot "$work/$mode.png" 2> "$work/err" \
    || fail "$mode mode exited $? ($(cat "$work/err"))"
  [ -s "$work/$mode.png" ] || fail "no picture of the $mode mode"
done
# The help inside the program, pictured.
timeout 60 "$motilab" --window help --screenshot "$work/h.png" 2> "$work/err" \
  || fail "help window exited $? ($(cat "$work/err"))"
[ -s "$work/h.png" ] || fail "no picture of the help window"
timeout 60 "$motilab" "$sample" --window nosuch 2> /dev/null
[ $? -eq 2 ] || fail "unknown window accepted"
timeout 60 "$motilab" --window record-montage --screenshot "$work/w2.png" 2> /dev/null
[ $? -eq 1 ] || fail "window without a video did not exit 1"

# A slow-motion video saved without a window: the real time is taken (the
# default) and said on standard error.
timeout 60 "$motilab" "$videos/timing_slowmo.mp4" --save-as "$work/slow.mlb" 2> "$work/err" ||
  fail "slow motion save-as exited $? ($(cat "$work/err"))"
grep -q "Počítat se skutečným časem" "$work/err" || fail "slow motion not said"
grep -Eq '^RequiredDuration=0[.,]00833' "$work/slow.mlb" || fail "slow motion period not taken"

# A wrong command line.
timeout 60 "$motilab" --save-as 2> /dev/null
[ $? -eq 2 ] || fail "usage error"
# The options and the version are printed, no window waits.
timeout 20 "$motilab" --help > "$work/help" 2> /dev/null || fail "--help exited $?"
grep -q -- "--save-as" "$work/help" || fail "--help does not list the options"
timeout 20 "$motilab" --version > "$work/version" 2> /dev/null || fail "--version exited $?"
grep -Eq '^motilab [0-9]+\.[0-9]+' "$work/version" || fail "no version"
echo "command line: ok"
