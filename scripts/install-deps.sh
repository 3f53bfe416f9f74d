#!/bin/sh
# Installs the Debian packages the build, the tests and the demo need, when they are missing.
set -e
PACKAGES="cups-client cups-daemon cups-core-drivers cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libgtest-dev libgmock-dev \
libbenchmark-dev clang-format clang-tidy libncurses-dev libzip-dev libsdl2-dev zip unzip tmux xvfb xauth iproute2 util-linux \
chocolate-doom crispy-doom dsda-doom woof-doom dosbox freedoom deutex console-setup-linux hyperfine libpng-dev zlib1g-dev xdotool mandoc lintian dpkg-dev"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y $missing
