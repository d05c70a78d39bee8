#!/usr/bin/env bash
# Installs what is missing, builds, and then either starts the program on the bundled sample
# data ("run") or runs every test ("test"). Safe to run again: it installs and builds only
# what is not there yet.
set -euo pipefail

cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}

PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache python3
    qt6-base-dev qt6-base-dev-tools qt6-pdf-dev qt6-svg-dev qt6-translations-l10n
    libsqlite3-dev libjpeg62-turbo-dev libqrencode-dev libgtest-dev libgmock-dev
    libbenchmark-dev fonts-ipafont-gothic fonts-ipafont-mincho
)

install_missing_packages() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
    cmake -S . -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
    cmake --build "$BUILD_DIR"
}

# The search library reads data files it cannot trust, so its tests run a second time in a
# build of their own under AddressSanitizer and UndefinedBehaviorSanitizer. Only that one test
# program is built there, which keeps the whole run fast.
test_search_library_sanitized() {
    local dir=${SANITIZE_BUILD_DIR:-build-asan}
    cmake -S . -B "$dir" -G Ninja -DZELMOT_SANITIZE=ON -DZELMOT_WARNINGS_AS_ERRORS=ON >/dev/null
    cmake --build "$dir" --target tests_searchlib
    (cd "$dir" && ctest --output-on-failure -j "$(nproc)" -L searchlib)
}

case "${1:-}" in
run)
    install_missing_packages
    build
    # The build's machine-wide settings file (key texts, passwords the administrator tool
    # wrote) comes before the system's.
    export XDG_CONFIG_DIRS="$(cd "$BUILD_DIR" && pwd)/etc/xdg:${XDG_CONFIG_DIRS:-/etc/xdg}"
    exec "$BUILD_DIR/bin/zelmot215"
    ;;
test)
    install_missing_packages
    python3 scripts/check_layers.py
    build -DZELMOT_WARNINGS_AS_ERRORS=ON
    test_search_library_sanitized
    # The whole run comes last, so that its summary is the last line printed.
    cd "$BUILD_DIR"
    exec ctest --output-on-failure -j "$(nproc)"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
