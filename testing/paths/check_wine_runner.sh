#!/bin/sh
# Runs the Wine runner (testing/wine-run.sh) from a folder whose name holds a quote, a double quote, a $(...), a
# backtick, a semicolon and a space, with stand-ins for wine64 and its server: the prefix it gives them must
# be that folder's, no part of the name may run, and a Wine step that fails must say what Wine reported.
#   check_wine_runner.sh RUNNER WORK_DIR
set -u
runner=$1 work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
dir="$work/it's \"a\" \$(touch ran1) \`touch ran2\`; touch ran3"
mkdir -p "$dir/tools" || exit 1
cp "$runner" "$dir/run"
# The stand-ins: the server starts (status 0) and ends at once; wine64 records its prefix and arguments,
# and its wineboot makes the registry, or fails with a word of Wine's when told to.
cat >"$dir/tools/wineserver" <<'STUB'
#!/bin/sh
exit 0
STUB
cat >"$dir/tools/wine64" <<'STUB'
#!/bin/sh
printf '%s\n' "$WINEPREFIX" "$@" >>"$WINEPREFIX/../calls"
if [ -e "$WINEPREFIX/../fail" ]; then echo "wine: could not load kernel32.dll, status c0000135" >&2; exit 1; fi
[ "$1" = wineboot ] && : >"$WINEPREFIX/system.reg"
exit 0
STUB
chmod 755 "$dir/run" "$dir/tools/wineserver" "$dir/tools/wine64"
printf '%s\n' "$dir/tools/wine64" "$dir/tools/wineserver" >"$dir/programs"
failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

(cd "$work" && "$dir/run" --boot) || fail "--boot failed"
[ "$(head -n 1 "$dir/calls")" = "$dir/prefix" ] || fail "wineboot got the prefix $(head -n 1 "$dir/calls")"
(cd "$work" && "$dir/run" 'C:\a b.exe' "x'y") || fail "a run failed"
[ "$(tail -n 3 "$dir/calls")" = "$(printf '%s\n' "$dir/prefix" 'C:\a b.exe' "x'y")" ] ||
  fail "the program's run got other arguments: $(tail -n 3 "$dir/calls")"
for ran in ran1 ran2 ran3; do
  if [ -e "$work/$ran" ] || [ -e "$dir/$ran" ]; then fail "a part of the folder's name ran ($ran)"; fi
done
[ ! -d "$dir/log" ] || [ -z "$(ls -A "$dir/log")" ] || fail "a step that succeeded left a log"

# A wineboot that fails: one line with Wine's last words, and the log kept.
rm -rf "$dir/prefix" && : >"$dir/fail"
errors=$(cd "$work" && "$dir/run" --boot 2>&1 >/dev/null) && fail "--boot succeeded with a failing wineboot"
printf '%s\n' "$errors" | grep -F -x "$dir/run: Wine ended with no registry $dir/prefix/system.reg (wineboot's exit status: 1); Wine's last words: wine: could not load kernel32.dll, status c0000135" >/dev/null ||
  fail "a failing wineboot said: $errors"
[ -n "$(ls -A "$dir/log" 2>/dev/null)" ] || fail "a failing wineboot left no log"
exit "$failures"
