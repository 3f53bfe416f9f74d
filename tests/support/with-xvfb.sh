#!/bin/sh
# Runs a command with DISPLAY set to an X server of its own. The display number comes from this
# script's process id, so runs started at the same moment never share one, and a server still
# shutting down after an earlier run (it removes its socket last) never holds the number a new
# one takes; a number in use is skipped. The server stops when the command ends, or when this
# script is ended by a signal (a killed tmux session hangs it up): then the command is ended
# too. -noreset keeps the server up between clients: the reset after the last client leaves
# refuses the next one for a moment (a second DOSBox run of one batch).
# Usage: with-xvfb.sh [-s "Xvfb options"] command...
options="-screen 0 640x480x24"
if [ "$1" = "-s" ]; then options=$2; shift 2; fi
xpid=""
cpid=""
fifo=""
# Xvfb takes SIGHUP as a reset, not an end: it is always stopped with SIGTERM.
trap '[ -n "$cpid" ] && kill $cpid 2>/dev/null; [ -n "$xpid" ] && kill $xpid 2>/dev/null; [ -n "$xpid" ] && wait $xpid 2>/dev/null; [ -n "$fifo" ] && rm -f "$fifo"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
number=$((1000 + $$ % 30000))
display=""
for attempt in 1 2 3 4 5 6 7 8 9 10; do
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/tw-xvfb-XXXXXX")
    mkfifo "$fifo" || exit 1
    # -displayfd writes the number once the server listens; nothing when it cannot start.
    # shellcheck disable=SC2086
    Xvfb ":$number" -displayfd 3 -nolisten tcp -noreset $options 3>"$fifo" 2>/dev/null &
    xpid=$!
    read -r display < "$fifo"
    rm -f "$fifo"
    fifo=""
    [ -n "$display" ] && break
    wait $xpid 2>/dev/null
    xpid=""
    number=$((number + 1))
done
[ -n "$display" ] || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$display"
export DISPLAY
# The command runs in the background so that a signal to this script is taken at once; it
# keeps this script's standard input (a background command would get /dev/null).
exec 4<&0
"$@" <&4 4<&- &
cpid=$!
wait $cpid
status=$?
cpid=""
exit $status
