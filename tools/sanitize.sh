#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer into a folder of its own (build-sanitize/,
# beside the ordinary build) and runs the tests there through ctest. A report of either sanitizer ends the test
# program it shows in, so that test fails; so does a leak found when a test program ends.
#
#   tools/sanitize.sh                              # every test
#   tools/sanitize.sh -R 'Conversion|Store'        # ctest's own options pass through
#
# ZOLVANO_JOBS sets the parallel jobs of the build and of ctest (default: every core); ZOLVANO_SANITIZE_DIR the
# folder. ccache serves the build when it is installed. The ordinary build and CI are not touched.
#
# One test is left out: the graph library's check of its exported symbols, which would count the sanitizers' own
# symbols in the instrumented library as exports.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
zolvano_ensure_packages

build=${ZOLVANO_SANITIZE_DIR:-build-sanitize}
jobs=${ZOLVANO_JOBS:-$(nproc)}
# float-cast-overflow is not part of "undefined": a real converted to a whole number it cannot hold.
sanitizers="-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer"

# Also the programs the build runs itself (the template generator) run instrumented.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS=$sanitizers" \
  "-DCMAKE_EXE_LINKER_FLAGS=$sanitizers" "-DCMAKE_SHARED_LINKER_FLAGS=$sanitizers" \
  "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel "$jobs"

ZOLVANO_BUILD_DIR=$build zolvano_test_fonts
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$jobs" -E '^GraphLibrary\.ExportsOnlyItsPublicInterface$' "$@"
