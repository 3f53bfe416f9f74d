#!/bin/sh
# Says how to reach the installed commands when their directory ($1) is not on the PATH.
# Debian's ~/.profile adds ~/.local/bin only when it existed at login, so a first install
# there needs a new login (or the line below) before "tw" is found.
bin=$1
case ":$PATH:" in
*":$bin:"* | *":$bin/:"*)
    echo "Installed: tw, tw-setup, twcmd, twzip and twunzip are in $bin."
    ;;
*)
    echo "Installed into $bin, which is not on your PATH. Log in again (~/.profile adds"
    echo "~/.local/bin once it exists) or add it for this shell:"
    echo "    export PATH=\"$bin:\$PATH\""
    ;;
esac
