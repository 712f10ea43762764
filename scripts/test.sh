#!/usr/bin/env bash
# Installs what is missing, builds the programs and their package, starts a private Firebird server and a PDF printer
# queue, runs every test, and then stops and removes both: a server or a queue that was
# there before is left as it was. Exits with ctest's status.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${BUILD_PACKAGES[@]}" firebird3.0-server googletest libgtest-dev libbenchmark-dev \
  cups-daemon cups-client printer-driver-cups-pdf iproute2
build
# The package the package_contents test checks (quick: the programs are built already).
"$ROOT/scripts/package.sh"

# Set before anything starts, so a start that fails half-way is undone too.
trap '"$ROOT/scripts/firebird-server.sh" stop; "$ROOT/scripts/cups-printer.sh" stop' EXIT
eval "$("$ROOT/scripts/firebird-server.sh" start)"
eval "$("$ROOT/scripts/cups-printer.sh" start || true)"

set +e
(cd "$BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --timeout 300)
status=$?
# A smoke run of the action benchmark on a small site: it must run to its end; its
# figures are for reading, not a verdict.
if [ $status -eq 0 ]; then
  "$ROOT/scripts/bench.sh" --quick --server
  status=$?
fi
exit $status
