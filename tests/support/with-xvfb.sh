#!/bin/sh
# Runs a command with DISPLAY set to an X server of its own: Xvfb picks a free display itself
# (-displayfd), so runs started at the same moment never share or fight over one. The server
# stops when the command ends, or when this script is ended by a signal (a killed tmux session
# hangs it up): then the command is ended too. Usage: with-xvfb.sh [-s "Xvfb options"] command...
options="-screen 0 640x480x24"
if [ "$1" = "-s" ]; then options=$2; shift 2; fi
fifo=$(mktemp -u "${TMPDIR:-/tmp}/tw-xvfb-XXXXXX")
mkfifo "$fifo" || exit 1
# shellcheck disable=SC2086
Xvfb -displayfd 3 -nolisten tcp $options 3>"$fifo" 2>/dev/null &
xpid=$!
cpid=""
# Xvfb takes SIGHUP as a reset, not an end: it is always stopped with SIGTERM.
trap '[ -n "$cpid" ] && kill $cpid 2>/dev/null; kill $xpid 2>/dev/null; wait $xpid 2>/dev/null; rm -f "$fifo"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
read -r display < "$fifo"
rm -f "$fifo"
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
