# Sourced by the sanitizer scripts with the sanitizer build's folder: source
# scripts/sanitizer_env.bash BUILD_DIR. Mesa unloads its DRI driver when the display closes, and
# a report about memory the driver allocated would then show only "<unknown module>" frames
# that no suppression can name; loaded up front, the driver stays until exit, its frames keep
# their library's name and its own globals still reach what it keeps. The build's
# keep_loaded library (tests/sanitizers/keep_loaded.c), preloaded instead, starts the sanitized
# programs again with the driver preloaded, so that every other command the tests run goes
# without it.
sanitizer_build=${1:?usage: source scripts/sanitizer_env.bash BUILD_DIR}
dri_driver=/usr/lib/$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)/dri/swrast_dri.so
if [ -e "$dri_driver" ]; then
    keeper=$(cd "$sanitizer_build" && pwd)/libskimflare_keep_loaded.so
    if [ ! -e "$keeper" ]; then
        echo "no $keeper: build $sanitizer_build with scripts/sanitize.sh first" >&2
        exit 1
    fi
    export SKIMFLARE_KEEP_LOADED=$dri_driver
    export LD_PRELOAD="$keeper${LD_PRELOAD:+:$LD_PRELOAD}"
fi
# The sanitizers look for llvm-symbolizer on the PATH to name the frames of their reports.
if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
    export PATH="/usr/lib/llvm-14/bin:$PATH"
fi
