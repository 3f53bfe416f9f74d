#!/bin/sh
# Fails when code above the host layer includes a POSIX, curses, SDL or libzip header.
cd "$1" || exit 2
found=$(find src -name '*.cpp' -o -name '*.h' | grep -v -E '^src/(platform|shell)/' |
    xargs grep -l -E '#include *[<"](n?curses|SDL|zip\.h|unistd|sys/|dirent|fcntl|termios|poll|filesystem)')
if [ -n "$found" ]; then
    echo "host headers above the host layer:"
    echo "$found"
    exit 1
fi
exit 0
