#!/usr/bin/env bash
# The built Debian package against the repository: programs, every report template and
# schema script, the engine settings, man pages, desktop entry and icon, and dependencies.
# Usage: check_package.sh SOURCE_DIR BUILD_DIR. Exits 77 (skipped) when no package was built.
set -uo pipefail
SRC="$1"
BUILD="$2"

shopt -s nullglob
debs=("$BUILD"/package/trevandoria_*.deb)
if [ ${#debs[@]} -eq 0 ]; then
  echo "Nenhum pacote em $BUILD/package: rode scripts/package.sh"
  exit 77
fi
if [ ${#debs[@]} -gt 1 ]; then
  echo "Mais de um pacote em $BUILD/package: ${debs[*]}"
  exit 1
fi
DEB="${debs[0]}"
ROOT="$(mktemp -d)"
trap 'rm -rf "$ROOT"' EXIT
dpkg-deb -x "$DEB" "$ROOT" || exit 1

failures=()
fail() { failures+=("$*"); }
field() { dpkg-deb -f "$DEB" "$1"; }

# Programs: present, executable, and the ones the build made (a stale package is refused).
for p in trevandoria trevandoria-site; do
  [ -x "$ROOT/usr/bin/$p" ] || fail "usr/bin/$p ausente ou sem permissão de execução"
  [ "$BUILD/bin/$p" -nt "$DEB" ] && fail "$p foi compilado depois do pacote: rode scripts/package.sh"
done

# Every template and schema script of the repository, byte for byte; nothing else under bin.
for f in "$SRC"/reports/*; do
  cmp -s "$f" "$ROOT/usr/share/trevandoria/reports/$(basename "$f")" || fail "modelo $(basename "$f") ausente ou diferente"
done
for f in "$SRC"/schema/*.sql; do
  cmp -s "$f" "$ROOT/usr/share/trevandoria/schema/$(basename "$f")" || fail "esquema $(basename "$f") ausente ou diferente"
done
extra="$(cd "$ROOT/usr/bin" && ls | grep -vx -e trevandoria -e trevandoria-site)"
[ -z "$extra" ] || fail "programas a mais em usr/bin: $extra"

# The engine settings the program finds from its own folder (bin/../share/trevandoria/firebird).
FB="$ROOT/usr/share/trevandoria/firebird"
cmp -s "$SRC/cmake/firebird.conf" "$FB/firebird.conf" || fail "firebird.conf do programa ausente ou diferente"
for link in plugins intl firebird.msg; do
  target="$(readlink "$FB/$link")"
  case "$target" in
    /usr/lib/*/firebird/3.0/$link) ;;
    *) fail "firebird/$link deveria apontar para o motor do sistema, aponta para '$target'" ;;
  esac
done
leftovers="$(cd "$ROOT" && find . \( -iname '*.fdb' -o -iname '*.fbk' -o -name 'firebird.log' -o -name '*_tests' \) -print)"
[ -z "$leftovers" ] || fail "restos da compilação no pacote: $leftovers"

# Man pages: compressed troff that names its program.
for p in trevandoria trevandoria-site; do
  page="$ROOT/usr/share/man/man1/$p.1.gz"
  if ! zcat "$page" 2>/dev/null | grep -q "^\.TH $(echo "$p" | tr a-z A-Z) 1"; then
    fail "página de manual $p(1) ausente ou inválida"
  fi
done

# Desktop entry: an application whose command and icon are in the package.
DESKTOP="$ROOT/usr/share/applications/trevandoria.desktop"
if [ ! -f "$DESKTOP" ]; then
  fail "entrada .desktop ausente"
else
  value() { sed -n "s/^$1=//p" "$DESKTOP" | head -1; }
  [ "$(head -1 "$DESKTOP")" = "[Desktop Entry]" ] || fail ".desktop não começa por [Desktop Entry]"
  [ "$(value Type)" = Application ] || fail ".desktop: Type não é Application"
  [ -n "$(value Name)" ] || fail ".desktop sem Name"
  exe="$(value Exec | awk '{print $1}')"
  [ -x "$ROOT/usr/bin/$exe" ] || fail ".desktop: Exec=$exe não está em usr/bin"
  icon="$(value Icon)"
  [ -f "$ROOT/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail ".desktop: ícone $icon.svg ausente"
  grep -q "<svg" "$ROOT/usr/share/icons/hicolor/scalable/apps/$icon.svg" 2>/dev/null || fail "o ícone não é SVG"
  if command -v desktop-file-validate >/dev/null; then
    out="$(desktop-file-validate "$DESKTOP" 2>&1)" || fail ".desktop inválido: $out"
  fi
fi

# Dependencies: the linked libraries (through dpkg-shlibdeps) and the engine and tools
# that are loaded or run, not linked.
depends="$(field Depends)"
for pkg in libfbclient2 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 firebird3.0-server-core firebird3.0-utils; do
  grep -Eq "(^|, )$pkg( |,|$)" <<<"$depends" || fail "Depends sem $pkg: $depends"
done
[ "$(field Package)" = trevandoria ] || fail "nome do pacote: $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "arquitetura: $(field Architecture)"

if [ ${#failures[@]} -gt 0 ]; then
  printf '%s\n' "${failures[@]}"
  exit 1
fi
echo "Pacote $(basename "$DEB") conferido"
