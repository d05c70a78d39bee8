#!/usr/bin/env bash
# Installs what is missing, builds, and then either starts the program on the bundled sample
# data ("run") or runs every test ("test"). Safe to run again: it installs and builds only
# what is not there yet.
set -euo pipefail

cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
# ccache hashes paths relative to the tree, so a second clone or build folder reuses the
# objects of the first.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache python3
    qt6-base-dev qt6-base-dev-tools qt6-pdf-dev qt6-svg-dev qt6-translations-l10n
    libsqlite3-dev libjpeg62-turbo-dev libqrencode-dev libzbar-dev libgtest-dev libgmock-dev
    libbenchmark-dev libssl-dev fonts-ipafont-gothic fonts-ipafont-mincho
    # The IPA faces lack characters of Japanese names beyond JIS X 0208, such as 𠮷 (U+20BB7);
    # IPAmj明朝, made for the names of Japanese registers, draws them on screen and in print.
    fonts-ipamj-mincho
    # The import compares what it reads with what it checked by XXH3 digests.
    libxxhash-dev
    # The sanitized test build is compiled by Clang (its runtime and symbolizer with it).
    clang-19 libclang-rt-19-dev llvm-19
    # The printing tests start a CUPS scheduler of their own (cupsd with its pass-through
    # filter) in a temporary folder; the machine's own scheduler is never used.
    cups
    # The window-placement tests start an X server and a window manager of their own, and ask
    # the manager to maximise windows as its title bar's button does.
    xvfb openbox wmctrl
    # The customer barcode's bars are compared with zint's for the same data.
    zint
    # The font lists and the program name each installed family alike in every locale, by the
    # names the font library gives it in each language.
    libfontconfig-dev
    # The program's users run it under ja_JP.UTF-8, where the font database names the installed
    # faces in Japanese: the tests' second pass runs there.
    locales
)
USERS_LOCALE=ja_JP.UTF-8

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Enabled in the list of the machine's locales rather than made alone, so that the next
# generation of that list (an update of the package, say) keeps it.
make_users_locale() {
    # A locale the machine lacks falls back to C, whose character map is ASCII.
    [ "$(LC_ALL=$USERS_LOCALE locale charmap 2>/dev/null)" = UTF-8 ] && return
    if grep -q "^# *$USERS_LOCALE UTF-8" /etc/locale.gen; then
        as_root sed -i "s/^# *$USERS_LOCALE UTF-8/$USERS_LOCALE UTF-8/" /etc/locale.gen
    else
        echo "$USERS_LOCALE UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    fi
    as_root locale-gen
}

install_missing_packages() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y --no-install-recommends "${missing[@]}"
    fi
    make_users_locale
}

configure() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

build() {
    configure "$@"
    cmake --build "$1" -j "$JOBS"
}

# Tables, ini files, document files and the phone-book data are read from files that other
# users and programs write, so the tests run in a build under AddressSanitizer and
# UndefinedBehaviorSanitizer, where a use after free or an overflow on such input fails the
# run instead of passing unseen.
# Clang compiles the sanitized tree in half the time GCC takes, into test programs of half
# the size, which start faster; the plain build stays with GCC, so both compilers see the tree.
test_sanitized() {
    local dir=${SANITIZE_BUILD_DIR:-build-asan}
    build "$dir" -DZELMOT_SANITIZE=ON -DZELMOT_WARNINGS_AS_ERRORS=ON \
        -DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19
    # The layers are judged by the headers this build's compiler actually read.
    python3 scripts/check_layers.py "$dir"
    # The system's font library keeps its caches until the process ends; those are not ours.
    local suppressions=$PWD/scripts/lsan.supp
    (cd "$dir" && LSAN_OPTIONS="suppressions=$suppressions" \
        ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-19/bin/llvm-symbolizer \
        ctest --output-on-failure -j "$JOBS")
    # ctest gives every test a process of its own; run once more, each program as one process
    # in an order drawn from a printed seed, the tests show that none leaves state behind that
    # another one reads. That pass runs in the users' locale, the first in the machine's.
    LSAN_OPTIONS="suppressions=$suppressions" \
        ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-19/bin/llvm-symbolizer \
        python3 scripts/shuffled_tests.py "$dir" --jobs "$JOBS" --locale "$USERS_LOCALE"
}

case "${1:-}" in
run)
    install_missing_packages
    # Only what the program folder holds: the test programs would double the wait of a fresh
    # machine before the program shows.
    configure "$BUILD_DIR"
    cmake --build "$BUILD_DIR" -j "$JOBS" --target program
    # The build's machine-wide settings file (key texts, passwords the administrator tool
    # wrote) comes before the system's.
    export XDG_CONFIG_DIRS="$(cd "$BUILD_DIR" && pwd)/etc/xdg:${XDG_CONFIG_DIRS:-/etc/xdg}"
    # The staged sample disc stands for a data disc in a drive.
    export ZELMOT_DISC_FOLDERS="$(cd "$BUILD_DIR" && pwd)/disc${ZELMOT_DISC_FOLDERS:+:$ZELMOT_DISC_FOLDERS}"
    exec "$BUILD_DIR/bin/zelmot215"
    ;;
test)
    install_missing_packages
    # One build serves the tests: a second, plain build would double the compile time of a
    # fresh two-core machine and find nothing the sanitized one misses.
    test_sanitized
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
