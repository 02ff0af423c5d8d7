// Linked into every program of a sanitized build, so each starts with the same options however
// it is started (ctest, the end-to-end scripts, the soak script, the data generator, by hand).
// ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS in the environment are read after these and win.
#define VORLENIX_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used, no_sanitize_address))

VORLENIX_SANITIZER_HOOK const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }

// Leaks are reported except those inside the third-party libraries the file names.
VORLENIX_SANITIZER_HOOK const char* __lsan_default_options() {
  return "suppressions=" VORLENIX_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

VORLENIX_SANITIZER_HOOK const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}

// Libraries opened at run time (SDL's GL and audio back ends, the GL driver under them) stay
// mapped to the end, so that the leak check still scans their globals and names their module
// in a report, instead of an "unknown module" that no suppression can match.
extern "C" __attribute__((visibility("default"), used)) int dlclose(void*) { return 0; }
