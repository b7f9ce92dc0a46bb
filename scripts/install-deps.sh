#!/bin/sh
# Installs what building, testing and running the module needs on Debian 12.
set -eu
PKGS="cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-tools-dev-tools libgl-dev libturbojpeg0-dev libjpeg62-turbo-dev pkg-config xvfb xauth clazy"
# A font with the Chinese province characters of the plate hints.
PKGS="$PKGS fonts-wqy-microhei"
[ "${KAP_WITH_CLANG:-1}" = 1 ] && PKGS="$PKGS clang libclang-rt-14-dev"
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    SUDO=""
    [ "$(id -u)" = 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
fi
