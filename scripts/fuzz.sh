#!/usr/bin/env bash
# Fuzzes the readers: scripts/fuzz.sh TARGET SECONDS, or scripts/fuzz.sh all SECONDS for
# every target in turn. Builds the instrumented tree in build-fuzz/ (clang, -DVX_FUZZ=ON),
# then runs fuzz_TARGET for SECONDS seeded from the inputs it kept in earlier runs
# (build-fuzz/corpus/TARGET/, where it keeps the new ones) and from the fixtures in
# tests/fixtures/fuzz/TARGET/. A finding is written under build-fuzz/findings/TARGET/;
# once fixed, it goes into the fixtures, where the test suite replays it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VX_FUZZ_BUILD:-$root/build-fuzz}"
jobs="${JOBS:-4}"

usage() {
  echo "usage: scripts/fuzz.sh TARGET|all SECONDS" >&2
  echo "targets: $(cd "$root/fuzz" && ls ./*.cpp | sed 's|^\./||; s|\.cpp$||' | tr '\n' ' ')" >&2
  exit 2
}

[ $# -eq 2 ] || usage
target="$1"
seconds="$2"
[[ "$seconds" =~ ^[0-9]+$ ]] && [ "$seconds" -gt 0 ] || usage

if [ "$target" = all ]; then
  targets=()
  for source in "$root"/fuzz/*.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
else
  [ -f "$root/fuzz/$target.cpp" ] || { echo "no fuzz target named $target" >&2; usage; }
  targets=("$target")
fi

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

status=0
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  seeds=()
  [ -d "$root/tests/fixtures/fuzz/$name" ] && seeds=("$root/tests/fixtures/fuzz/$name")
  echo "== fuzz_$name for $seconds s"
  # The targets carry the suppressions of the system libraries' process-lifetime caches.
  if ! LSAN_OPTIONS="print_suppressions=0:${LSAN_OPTIONS:-}" \
      UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}" \
      "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 \
      -artifact_prefix="$findings/" "$corpus" "${seeds[@]}"; then
    echo "fuzz_$name found a fault: $(ls -t "$findings" | head -n 1 | sed "s|^|$findings/|")" >&2
    status=1
  fi
done
exit $status
