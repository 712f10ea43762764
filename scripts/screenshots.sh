#!/usr/bin/env bash
# Takes the screenshots that README.md and docs/guia-do-operador.md show, from the
# program's own screens on a demo pousada in the middle of a working day (offscreen: no
# display needed), into docs/img. Run it after changing a screen, so the pictures stay true.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${BUILD_PACKAGES[@]}"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target screenshots
QT_QPA_PLATFORM=offscreen "$BUILD/tests/main/screenshots" "$ROOT/docs/img"
