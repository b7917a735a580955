#!/bin/sh
# Runs a Windows program of this build under Wine, in the build's own Wine prefix.
#   run PROGRAM [ARG...]   runs it; if no Wine server was running, starts one first and stops it, with all
#                          the Wine processes it served, once the program has ended
#   run --boot             makes the prefix, if it is not made yet, and lets the server end by itself
#   run --start            only starts the server, which the tests share: it stays until stopped (the
#                          fixture test wine.stop, which CTest runs after the last test, failed or not)
#   run --stop             stops the server and waits until it has gone
# The script holds no path of the build: the prefix is the folder prefix beside it, and the file programs
# beside it names wine64 and its server, one a line, read as data. A Wine step that fails says so in one
# line with the last thing Wine reported, followed by the end of Wine's output, which stays in the folder
# log beside the script; a step that succeeds leaves no log.
# Wine turns file names into Windows' UTF-16 through the locale's character set: a UTF-8 one reaches any
# folder, while the C locale's ASCII cannot name a folder with Chinese characters. LANGUAGE would still
# translate its messages.
export LC_ALL=C.UTF-8
unset LANGUAGE
here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd) || exit 1
if ! { IFS='' read -r wine64 && IFS='' read -r wineserver; } <"$here/programs"; then
  echo "$0: $here/programs does not name wine64 and wineserver; configure the build again" >&2
  exit 1
fi
export WINEPREFIX="$here/prefix"
# The server keeps a folder of its own under TMPDIR, which a server stopped with -k leaves behind: it stays
# in the build tree.
export TMPDIR="$here/tmp"
mkdir -p "$TMPDIR" || exit 1
# Wine's server measures its time-outs, such as the one after which it ends, on the monotonic clock. A
# builder may shift the clock with libfaketime: with its monotonic clocks faked too, the server that made
# the prefix was seen never to end. Where libfaketime is loaded, it leaves monotonic clocks alone for Wine.
export FAKETIME_DONT_FAKE_MONOTONIC=1
# Keep module errors: without them a missing DLL shows only as exit status 53.
export WINEDEBUG="${WINEDEBUG:--all,err+module}"
# No prompts to install .NET or HTML runtimes when the prefix is made.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# new_log STEP: sets log to a new, empty file for the output of the Wine step STEP. Runs that share the
# tests' server go on at the same time, so each step has a file of its own.
new_log() {
  mkdir -p "$here/log" && log=$(mktemp "$here/log/$1.XXXXXX") || exit 1
}

# fail WHAT: says on standard error that WHAT went wrong, with the last line Wine wrote to log and the end of
# the log, which is kept; stops the server if this run started it; then exits with status 1.
fail() {
  if $started; then "$wineserver" -k </dev/null >>"$log" 2>&1; "$wineserver" -w </dev/null >>"$log" 2>&1; fi
  last=$(grep -v '^[[:space:]]*$' "$log" | tail -n 1)
  echo "$0: $1; Wine's last words: ${last:-(none)}" >&2
  if [ -n "$last" ]; then
    echo "$0: the end of Wine's output, all of it in $log:" >&2
    tail -n 20 "$log" | sed 's/^/  /' >&2
  fi
  exit 1
}

# start PERSISTENCE: starts a server, if none is running, that stays as wineserver's option PERSISTENCE
# says, and boots the server, started here or found running (making the prefix on first use). Wine boots a
# server in the first process that it serves, and its services inherit that process's output and outlive
# it: this wineboot's output goes to the step's log, where a program's caller would wait on its pipes while
# the server lives. A server found running may not be booted yet, between its starter's start and boot.
# Sets started when it started a server, and log to that log, which the caller removes once it has what it
# wanted from the step.
started=false
start() {
  mkdir -p "$WINEPREFIX" || exit 1
  new_log start
  # Exit status 0: a new server started; 2: one was running already.
  "$wineserver" "$1" </dev/null >"$log" 2>&1
  case $? in
    0) started=true ;;
    2) ;;
    *) fail "the Wine server did not start" ;;
  esac
  # wineboot may report a failure of one of its steps and still leave a prefix that works, so its status is
  # only recorded: a boot is judged by the registry it leaves.
  wineboot_status=0
  "$wine64" wineboot </dev/null >>"$log" 2>&1 || wineboot_status=$?
}

# Stops the server and every Wine process it serves, and waits until they have gone.
stop() {
  new_log stop
  "$wineserver" -k </dev/null >"$log" 2>&1
  "$wineserver" -w </dev/null >>"$log" 2>&1 || fail "the Wine server did not stop"
  rm -f "$log"
}

# A server that a single run starts, and stops once its program has ended, outlives its last program by a
# minute should that stop never come (the run was killed, as CTest kills a listing of test cases that
# takes too long), so that no Wine process is left behind for long. The tests' shared server must not end
# by itself, a minute after its last program, in a pause between tests: the next tests would then find no
# server, and the one that starts a server stops it when it ends, with the others' programs in it.
single_run=-p60
case "$1" in
  --boot)
    # Wine writes the registry out when its server ends, and a server that is killed may end before it
    # has. So the server that makes the prefix ends by itself, in its orderly way, five seconds after
    # wineboot has ended, with the services it started; the wait is for that end. The five seconds keep
    # it from ending between wineboot's own steps, a shorter pause on a busy machine. The wait has a
    # bound, so that a server that never ends fails the build instead of holding it.
    start -p5
    if $started; then
      timeout 120 "$wineserver" -w </dev/null >>"$log" 2>&1
      case $? in
        0) ;;
        124)
          fail "the Wine server that made the prefix had not ended 120 seconds after wineboot, so it was stopped"
          ;;
        *) fail "waiting for the Wine server that made the prefix failed" ;;
      esac
    fi
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      if ! $started; then
        rm -f "$log"
        echo "$0: a Wine server was running in $WINEPREFIX already, and its prefix has no registry yet;" \
          "stop it with $0 --stop and make the prefix again" >&2
        exit 1
      fi
      fail "Wine ended with no registry $WINEPREFIX/system.reg (wineboot's exit status: $wineboot_status)"
    fi
    rm -f "$log"
    ;;
  --start) start -p; rm -f "$log" ;;
  --stop) stop; exit 0 ;;
  *)
    start "$single_run"
    rm -f "$log"
    # A server that was running already, such as the tests', is left as it is.
    if ! $started; then exec "$wine64" "$@"; fi
    "$wine64" "$@"
    status=$?
    stop
    exit "$status"
    ;;
esac
