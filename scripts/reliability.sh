#!/usr/bin/env bash
# The figures of docs/reliability.md: builds the reliability tests and runs them with the long
# counts (five terminals for 3 minutes, 100 rounds of each race, 50 kills of each kind, 20 cuts of
# each link) on a site lab of their own and a private Firebird server, both removed afterwards.
# Needs root (network namespaces). `TREV_RELIABILITY_FULL=0 scripts/reliability.sh` runs the short
# counts CI runs; extra arguments go to the test program (e.g. --gtest_filter=KillTest.*).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if [ "$(id -u)" -ne 0 ]; then
  echo "reliability.sh precisa de root: os terminais e o servidor ficam em network namespaces (sudo $0)" >&2
  exit 1
fi
install_packages "${BUILD_PACKAGES[@]}" firebird3.0-server googletest libgtest-dev iproute2
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target reliability_tests
# A lab a killed run left behind.
"$ROOT/scripts/site-lab.sh" clean
export TREV_RELIABILITY_FULL="${TREV_RELIABILITY_FULL-1}"
QT_QPA_PLATFORM=offscreen "$BUILD/tests/reliability/reliability_tests" "$@"
