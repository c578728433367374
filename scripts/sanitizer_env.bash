# Sourced by the sanitizer scripts. Mesa unloads its DRI driver when the display closes, and a
# report about memory the driver allocated would then show only "<unknown module>" frames that
# no suppression can name; loaded up front, the driver stays until exit, its frames keep their
# library's name and its own globals still reach what it keeps.
dri_driver=/usr/lib/$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)/dri/swrast_dri.so
if [ -e "$dri_driver" ]; then
    export LD_PRELOAD="$dri_driver${LD_PRELOAD:+:$LD_PRELOAD}"
fi
# The sanitizers look for llvm-symbolizer on the PATH to name the frames of their reports.
if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
    export PATH="/usr/lib/llvm-14/bin:$PATH"
fi
