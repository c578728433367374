// Preloaded into every process of a sanitizer suite (scripts/sanitizer_env.bash): loads the
// libraries named in SKIMFLARE_KEEP_LOADED (paths separated by ':') into the sanitized
// programs only, and keeps them until exit. Mesa unloads its GL driver when the display
// closes, and a report about memory the driver allocated would then show only
// "<unknown module>" frames; kept, the frames keep their library's name. Preloading the driver
// itself cost every process of the suite (each shell command, xdotool and convert of an
// end-to-end test) some 25 ms of loading it; the sanitized programs alone need it.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Every sanitizer runtime defines this; a program built without one does not.
static int IsSanitized(void) {
    return dlsym(RTLD_DEFAULT, "__sanitizer_print_stack_trace") != NULL;
}

__attribute__((constructor)) static void KeepLoaded(void) {
    const char* list = getenv("SKIMFLARE_KEEP_LOADED");
    if (list == NULL || !IsSanitized()) {
        return;
    }
    while (*list != '\0') {
        const char* end = strchr(list, ':');
        size_t length = end != NULL ? (size_t)(end - list) : strlen(list);
        char path[4096];
        if (length > 0 && length < sizeof path) {
            memcpy(path, list, length);
            path[length] = '\0';
            if (dlopen(path, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE) == NULL) {
                fprintf(stderr, "keep_loaded: %s\n", dlerror());
            }
        }
        list += length;
        if (*list == ':') {
            ++list;
        }
    }
}
