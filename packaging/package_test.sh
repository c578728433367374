#!/usr/bin/env bash
# Checks of the installed game and its .deb, one stage per call:
#   install   cmake --install into a scratch prefix gives the expected files, and the game runs
#   build     cpack makes skimflare_<version>_<arch>.deb (the other stages use it)
#   contents  dpkg-deb -I and -c: section, description, dependencies (what the game links, by
#             its NEEDED entries, and what it needs besides), the same files as install
#   lintian   Debian's lintian finds no errors (warnings are listed)
#   run       the game unpacked into a scratch root finds its media there, draws and quits on Q
# Usage: package_test.sh BUILD_DIR WORK_DIR STAGE
set -euo pipefail
build=$(cd "$1" && pwd)
work=$2
stage=$3
source_dir=$(cd "$(dirname "$0")/.." && pwd)
app_id=io.github.skimflare.Skimflare
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb_dir=$work/deb
deb=$deb_dir/skimflare_${version}_${arch}.deb

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Every file a prefix holds after installing, relative to it, sorted.
expected_files() {
    echo games/skimflare
    local f
    for f in "$source_dir"/media/*; do
        echo "share/games/skimflare/media/$(basename "$f")"
    done
    echo "share/applications/$app_id.desktop"
    echo "share/metainfo/$app_id.metainfo.xml"
    local size
    for size in 16 32 48 64 128 256; do
        echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    done
    echo share/man/man6/skimflare.6.gz
    echo share/doc/skimflare/copyright
    echo share/doc/skimflare/changelog.gz
}

# The package owning each library in the NEEDED entries of executable $1, one a line.
linked_packages() {
    local soname path candidate owner
    for soname in $(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
        path=$(ldd "$1" | awk -v name="$soname" '$1 == name {print $3}')
        [ -n "$path" ] || fail "the loader does not find $soname, which the game links"
        owner=""
        # On a merged /usr the loader may name /lib/... where dpkg recorded /usr/lib/... or
        # the other way round.
        for candidate in "$path" "/usr$path" "${path#/usr}"; do
            owner=$(dpkg -S "$candidate" 2>/dev/null | grep -v '^diversion' | head -n 1 | cut -d: -f1)
            [ -n "$owner" ] && break
        done
        [ -n "$owner" ] || fail "no package owns $path ($soname, which the game links)"
        echo "NEEDED $soname: $path from $owner" >&2
        echo "$owner"
    done
}

# The entries of a Depends field, one a line, without version constraints.
depends_entries() {
    echo "$1" | tr ',' '\n' | sed -e 's/ *([^)]*)//g' -e 's/^ *//' -e 's/ *$//'
}

compare_lists() {
    local what=$1 actual=$2
    if ! diff <(expected_files | sort) <(echo "$actual" | sort); then
        fail "$what: the file list differs from the expected one (< expected, > actual)"
    fi
}

case $stage in
install)
    prefix=$work/prefix
    rm -rf "$prefix"
    cmake --install "$build" --prefix "$prefix" >/dev/null
    compare_lists "cmake --install" "$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||')"
    for size in 16 32 48 64 128 256; do
        got=$(/usr/bin/identify -format '%wx%h %[channels]' \
            "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
        [ "$got" = "${size}x${size} srgba" ] || fail "icon $size: $got"
    done
    [ "$("$prefix/games/skimflare" --version)" = "skimflare $version" ] ||
        fail "the installed game does not print its version"
    zcat "$prefix/share/man/man6/skimflare.6.gz" | grep -qF -- '\-\-window' ||
        fail "the manual page does not describe --window"
    # The page as a terminal shows it: the SYNOPSIS gives --replay its FILE, and the example
    # mapping stays whole on one line, so that copying it gives a working mapping.
    rendered=$(MANWIDTH=80 man -l "$prefix/share/man/man6/skimflare.6.gz" 2>/dev/null | col -b)
    grep -qE -- '--replay +FILE' <<<"$rendered" || fail "the SYNOPSIS does not give --replay a FILE"
    grep -qF -- '03000000341200007856000000000000,My pad,a:b0,b:b1,start:b7,leftx:a0,lefty:a1,' <<<"$rendered" ||
        fail "the manual page breaks its SDL_GAMECONTROLLERCONFIG example: $(grep -A1 '0300000034' <<<"$rendered")"
    echo PASS
    ;;
build)
    rm -rf "$deb_dir"
    mkdir -p "$deb_dir"
    (cd "$build" && cpack -G DEB -B "$deb_dir" >"$deb_dir/cpack.log") ||
        { cat "$deb_dir/cpack.log"; fail "cpack failed"; }
    [ -f "$deb" ] || fail "no $deb (cpack made: $(ls "$deb_dir"))"
    echo "built $deb"
    echo PASS
    ;;
contents)
    info=$(dpkg-deb -I "$deb")
    echo "$info"
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = skimflare ] || fail "package name $(field Package)"
    [ "$(field Version)" = "$version" ] || fail "version $(field Version)"
    [ "$(field Section)" = games ] || fail "section $(field Section)"
    [ "$(field Architecture)" = "$arch" ] || fail "architecture $(field Architecture)"
    depends=$(field Depends)
    echo "Depends: $depends"
    # The package must depend on the owner of every library the packaged game links, and on
    # what it needs without linking: libGL (GLX, which SDL opens at run time) and the two data
    # packages no library pulls in. Nothing else, and nothing twice.
    game=$work/contents/skimflare
    mkdir -p "$(dirname "$game")"
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/games/skimflare >"$game"
    chmod +x "$game"
    linked=$(linked_packages "$game") || exit 1
    expected=$(printf '%s\n' "$linked" libgl1 "timgm6mb-soundfont | sf2-soundfont-gm" \
        fonts-dejavu-core | sort -u)
    named=$(depends_entries "$depends" | sort)
    twice=$(echo "$named" | uniq -d)
    [ -z "$twice" ] || fail "Depends names $(echo "$twice" | paste -sd " ") more than once: $depends"
    diff <(echo "$expected") <(echo "$named") ||
        fail "Depends differs from what the game links and needs (< expected, > Depends): $depends"
    # Boxes need the X core fonts under X11 and zenity under Wayland, a Wayland window's frame
    # libdecor's plugin.
    recommends=$(field Recommends)
    for wanted in xfonts-base zenity libdecor-0-plugin-1-cairo; do
        [[ ", $recommends," == *", $wanted,"* ]] || fail "Recommends lacks $wanted: $recommends"
    done
    description=$(field Description)
    [ "$(echo "$description" | wc -l)" -ge 5 ] || fail "no long description: $description"
    # Debian's limit for a line of the long description (lintian: extended-description-line-too-long).
    long=$(echo "$description" | awk 'NR > 1 && length($0) > 80')
    [ -z "$long" ] || fail "description lines over 80 characters: $long"
    listing=$(dpkg-deb -c "$deb")
    echo "$listing"
    compare_lists "dpkg-deb -c" "$(echo "$listing" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||')"
    echo "$listing" | awk '$1 !~ /^d/ && $2 != "root/root" {bad = 1} END {exit bad}' ||
        fail "files not owned by root"
    echo PASS
    ;;
lintian)
    # Run as an ordinary user would; lintian refuses nothing for root, but says so.
    report=$(lintian --info --display-info "$deb" 2>&1 || true)
    echo "$report" | tee "$work/lintian.txt"
    if echo "$report" | grep -q '^E: '; then
        fail "lintian reports errors"
    fi
    echo PASS
    ;;
run)
    root=$work/root
    rm -rf "$root"
    dpkg-deb -x "$deb" "$root"
    game=$root/usr/games/skimflare
    [ ! -e "$root/usr/games/media" ] || fail "the package puts media beside the executable"
    export E2E_OUT=$work/run-output
    # shellcheck source=../tests/e2e/support.bash
    source "$source_dir/tests/e2e/support.bash" "$game"
    e2e_start_x
    e2e_start_game
    shot=$(e2e_screenshot unpacked-game)
    echo "screenshot: $shot"
    # An error box would mean a model or texture was not found in the unpacked data folder.
    if xwininfo -root -tree | grep -q '"ERROR"'; then
        fail "the unpacked game shows an error box"
    fi
    # Without its media the game would show only the clear colour: the field must be there.
    for crop in 40x30+0+410 40x30+600+410; do
        IFS=, read -r r g b <<<"$(e2e_mean_colour "$shot" $crop)"
        echo "bottom corner $crop: $r,$g,$b"
        [ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] || fail "bottom corner $crop is not field ($r,$g,$b)"
    done
    e2e_hold_key q
    e2e_wait_exit
    [ "$E2E_EXIT_CODE" = 0 ] || fail "Q: exit code $E2E_EXIT_CODE, expected 0"
    echo PASS
    ;;
*)
    fail "unknown stage $stage"
    ;;
esac
