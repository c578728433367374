# A fresh minimal Debian 12 to try the project on, as a new machine would have it: made with
# debootstrap from the archive this machine's apt uses, with proc, sys, dev and dev/pts mounted
# and a /tmp of its own, and a copy of the committed tree in /root/skimflare. Sourced by
# .ci/run and scripts/fresh_check.sh; needs root.
#   fresh_root_make SOURCE_TREE   makes the root and copies in what SOURCE_TREE's HEAD commits;
#                                 sets FRESH_ROOT; returns 1, having said why, when it cannot
#   fresh_root_run COMMAND        runs a bash command line in /root/skimflare inside the root,
#                                 as root with CI=true, and returns its exit code
#   fresh_root_remove             ends what still runs in the root, unmounts, deletes the root
# fresh_root_make sets traps on EXIT, INT and TERM that call fresh_root_remove, so nothing is
# left mounted however the caller ends. FRESH_ROOT_PARENT (default /var/tmp) is where the root
# goes; FRESH_ROOT_KEEP=1 keeps its files after unmounting, to look at. Process ids the caller
# adds to FRESH_ROOT_ALSO_END (servers it started for the root) end with the root.

source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/wait_for.bash"

FRESH_ROOT=""
FRESH_ROOT_MOUNTS=()
FRESH_ROOT_CHILD=""
FRESH_ROOT_ALSO_END=()
FRESH_ROOT_SUITE=bookworm

fresh_root_say() {
    echo "fresh root: $*" >&2
}

# "URI SUITE" for each archive this machine's apt reads, from one-line and deb822 sources.
fresh_root_host_archives() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk '$1 == "deb" { i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ } print $i, $(i + 1) }' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && enabled != "no")
                    for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++) print uris[u], suites[s]
                types = ""; enabled = ""; nu = 0; ns = 0
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            {
                key = tolower($1); sub(/:$/, "", key)
                if (key == "types") { types = ""; for (i = 2; i <= NF; i++) types = types " " $i; types = types " " }
                else if (key == "uris") { nu = 0; for (i = 2; i <= NF; i++) uris[++nu] = $i }
                else if (key == "suites") { ns = 0; for (i = 2; i <= NF; i++) suites[++ns] = $i }
                else if (key == "enabled") enabled = tolower($2)
            }
            END { flush() }' "$f"
    done
}

# The first URI that this machine's apt reads SUITE from.
fresh_root_host_uri() {
    fresh_root_host_archives | awk -v suite="$1" '$2 == suite { print $1; exit }'
}

fresh_root_mount() {
    local target=$FRESH_ROOT/$1
    shift
    mount "$@" "$target" || { fresh_root_say "could not mount $target"; return 1; }
    FRESH_ROOT_MOUNTS+=("$target")
    # What is mounted on or under a bind mount stays in the root, even where this machine's
    # own mounts are shared.
    if [ "$1" = --bind ]; then
        mount --make-private "$target" || { fresh_root_say "could not make $target private"; return 1; }
    fi
}

fresh_root_make() {
    local source_tree=$1 mirror security updates
    [ "$(id -u)" -eq 0 ] || { fresh_root_say "needs root (debootstrap, mount, chroot)"; return 1; }
    mirror=$(fresh_root_host_uri "$FRESH_ROOT_SUITE")
    [ -n "$mirror" ] || {
        fresh_root_say "apt on this machine reads no $FRESH_ROOT_SUITE archive (/etc/apt/sources.list*)"
        return 1
    }
    updates=$(fresh_root_host_uri "$FRESH_ROOT_SUITE-updates")
    security=$(fresh_root_host_uri "$FRESH_ROOT_SUITE-security")
    if ! command -v debootstrap >/dev/null; then
        fresh_root_say "installing debootstrap"
        { DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
                debootstrap; } >&2 || { fresh_root_say "could not install debootstrap"; return 1; }
    fi

    trap 'fresh_root_remove || exit' EXIT
    trap 'fresh_root_say "interrupted"; exit 130' INT
    trap 'fresh_root_say "terminated"; exit 143' TERM
    mkdir -p "${FRESH_ROOT_PARENT:-/var/tmp}"
    FRESH_ROOT=$(mktemp -d "${FRESH_ROOT_PARENT:-/var/tmp}/skimflare-fresh-root.XXXXXX") ||
        { fresh_root_say "could not make a folder for it"; return 1; }
    FRESH_ROOT=$(cd "$FRESH_ROOT" && pwd -P)
    chmod 755 "$FRESH_ROOT"
    fresh_root_say "debootstrap --variant=minbase $FRESH_ROOT_SUITE $FRESH_ROOT $mirror"
    if ! debootstrap --variant=minbase "$FRESH_ROOT_SUITE" "$FRESH_ROOT" "$mirror" \
        >"$FRESH_ROOT.log" 2>&1; then
        tail -n 20 "$FRESH_ROOT.log" >&2
        fresh_root_say "debootstrap failed (the lines above are the end of its log)"
        return 1
    fi

    # The archives this machine reads, and how it reaches them (proxy, validity checks), but
    # nothing it has installed.
    rm -f "$FRESH_ROOT/etc/apt/sources.list"
    {
        echo "Types: deb"
        echo "URIs: $mirror"
        echo "Suites: $FRESH_ROOT_SUITE${updates:+ $FRESH_ROOT_SUITE-updates}"
        echo "Components: main"
        echo "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
        if [ -n "$security" ]; then
            echo
            echo "Types: deb"
            echo "URIs: $security"
            echo "Suites: $FRESH_ROOT_SUITE-security"
            echo "Components: main"
            echo "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
        fi
    } >"$FRESH_ROOT/etc/apt/sources.list.d/debian.sources"
    local conf
    for conf in /etc/apt/apt.conf.d/*; do
        [ -f "$conf" ] && grep -qi '^[[:space:]]*Acquire' "$conf" &&
            cp "$conf" "$FRESH_ROOT/etc/apt/apt.conf.d/"
    done
    cp -L /etc/resolv.conf "$FRESH_ROOT/etc/resolv.conf" 2>/dev/null || true
    # Packages install without starting services (a machine without an init running them).
    printf '#!/bin/sh\nexit 101\n' >"$FRESH_ROOT/usr/sbin/policy-rc.d"
    chmod 755 "$FRESH_ROOT/usr/sbin/policy-rc.d"

    fresh_root_mount proc -t proc proc || return 1
    fresh_root_mount sys --bind /sys || return 1
    fresh_root_mount dev --bind /dev || return 1
    fresh_root_mount dev/pts --bind /dev/pts || return 1
    fresh_root_mount dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs || return 1
    # X servers in the root put their sockets in /tmp/.X11-unix.
    fresh_root_mount tmp -t tmpfs -o mode=1777,nosuid,nodev tmpfs || return 1

    mkdir -p "$FRESH_ROOT/root/skimflare"
    if ! git -C "$source_tree" archive --format=tar HEAD | tar -x -C "$FRESH_ROOT/root/skimflare"; then
        fresh_root_say "could not copy the committed tree of $source_tree"
        return 1
    fi
    fresh_root_say "made $FRESH_ROOT with $(git -C "$source_tree" rev-parse --short HEAD) in /root/skimflare"
}

# Runs in the background and waits, so that INT and TERM reach the trap at once rather than
# when the command ends.
fresh_root_run() {
    local status=0
    [ -n "$FRESH_ROOT" ] || { fresh_root_say "no root made"; return 1; }
    local environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
        CI=true TERM="${TERM:-dumb}")
    local name
    for name in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY DISPLAY; do
        [ -n "${!name:-}" ] && environment+=("$name=${!name}")
    done
    chroot "$FRESH_ROOT" /usr/bin/env -i "${environment[@]}" \
        /bin/bash -c "cd /root/skimflare && $1" </dev/null &
    FRESH_ROOT_CHILD=$!
    wait "$FRESH_ROOT_CHILD" || status=$?
    FRESH_ROOT_CHILD=""
    return "$status"
}

fresh_root_empty() {
    [ -z "$(fresh_root_processes)" ]
}

# Process ids of what runs with the root as its root directory.
fresh_root_processes() {
    local p
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$FRESH_ROOT" ] && echo "${p#/proc/}"
    done
    return 0
}

fresh_root_remove() {
    local status=$? i target left pids
    trap - EXIT INT TERM
    for i in "${FRESH_ROOT_ALSO_END[@]}"; do
        kill "$i" 2>/dev/null
    done
    FRESH_ROOT_ALSO_END=()
    [ -n "$FRESH_ROOT" ] || return "$status"
    [ -n "$FRESH_ROOT_CHILD" ] && kill "$FRESH_ROOT_CHILD" 2>/dev/null
    pids=$(fresh_root_processes)
    if [ -n "$pids" ]; then
        # shellcheck disable=SC2086
        kill $pids 2>/dev/null
        wait_for 3 fresh_root_empty
        pids=$(fresh_root_processes)
        # shellcheck disable=SC2086
        [ -n "$pids" ] && kill -9 $pids 2>/dev/null
    fi
    for ((i = ${#FRESH_ROOT_MOUNTS[@]} - 1; i >= 0; i--)); do
        umount -l "${FRESH_ROOT_MOUNTS[i]}" || fresh_root_say "could not unmount ${FRESH_ROOT_MOUNTS[i]}"
    done
    FRESH_ROOT_MOUNTS=()
    left=$(findmnt -rn -o TARGET | grep -F "$FRESH_ROOT/" || true)
    if [ -n "$left" ]; then
        fresh_root_say "still mounted, so $FRESH_ROOT stays: $left"
        [ "$status" -ne 0 ] || status=1
    elif [ "${FRESH_ROOT_KEEP:-0}" = 1 ]; then
        fresh_root_say "unmounted; kept $FRESH_ROOT (debootstrap's log: $FRESH_ROOT.log)"
    else
        rm -rf --one-file-system "$FRESH_ROOT" "$FRESH_ROOT.log"
        fresh_root_say "removed $FRESH_ROOT"
    fi
    FRESH_ROOT=""
    return "$status"
}
