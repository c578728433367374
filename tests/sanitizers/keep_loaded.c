// Preloaded into every process of a sanitizer suite (scripts/sanitizer_env.bash): a sanitized
// program starts again at once with the libraries named in SKIMFLARE_KEEP_LOADED (paths
// separated by ':') preloaded as well; any other program goes on untouched. Mesa unloads its
// GL driver when the display closes, and a report about memory the driver allocated would then
// show only "<unknown module>" frames; preloaded, it stays until exit, its frames keep their
// library's name, and its thread-local storage is the static kind, which this LLVM's sanitizer
// runtimes read reliably (a dynamic block at the wrong offset within its page crashes
// LeakSanitizer's tracer). Preloading the driver into every process of the suite (each shell
// command, xdotool and convert of an end-to-end test) cost each one some 25 ms.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// Every sanitizer runtime defines this; a program built without one does not.
static int IsSanitized(void) {
    return dlsym(RTLD_DEFAULT, "__sanitizer_print_stack_trace") != NULL;
}

// Whether every library in the ':'-separated list is loaded already.
static int AllLoaded(const char* list) {
    while (*list != '\0') {
        const char* end = strchr(list, ':');
        const size_t length = end != NULL ? (size_t)(end - list) : strlen(list);
        char path[4096];
        if (length > 0 && length < sizeof path) {
            memcpy(path, list, length);
            path[length] = '\0';
            if (dlopen(path, RTLD_NOW | RTLD_NOLOAD) == NULL) {
                return 0;
            }
        }
        list += length;
        if (*list == ':') {
            ++list;
        }
    }
    return 1;
}

// glibc hands a preloaded library's constructors the program's arguments.
__attribute__((constructor)) static void KeepLoaded(int argc, char** argv, char** envp) {
    (void)argc;
    (void)envp;
    const char* list = getenv("SKIMFLARE_KEEP_LOADED");
    const char* preload = getenv("LD_PRELOAD");
    if (list == NULL || *list == '\0' || preload == NULL || !IsSanitized()) {
        return;
    }
    const char* before = getenv("SKIMFLARE_KEEP_LOADED_PRELOAD");
    if (before != NULL) {
        // The second start: what this program starts runs with the suite's preload again.
        setenv("LD_PRELOAD", before, 1);
        unsetenv("SKIMFLARE_KEEP_LOADED_PRELOAD");
        return;
    }
    if (AllLoaded(list)) {
        return;
    }
    char* both = malloc(strlen(list) + 1 + strlen(preload) + 1);
    if (both == NULL) {
        return;
    }
    sprintf(both, "%s:%s", list, preload);
    setenv("SKIMFLARE_KEEP_LOADED_PRELOAD", preload, 1);
    setenv("LD_PRELOAD", both, 1);
    // By the file's own path, so that the process keeps its name (ps, /proc/PID/comm).
    char program[4096];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length > 0) {
        program[length] = '\0';
        execv(program, argv);
    }
    execv("/proc/self/exe", argv);
    // Not started again: go on as the program is, with the environment as it was.
    fprintf(stderr, "keep_loaded: cannot start %s again: ", argv[0]);
    perror(NULL);
    setenv("LD_PRELOAD", preload, 1);
    unsetenv("SKIMFLARE_KEEP_LOADED_PRELOAD");
    free(both);
}
