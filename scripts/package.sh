#!/usr/bin/env bash
# Builds the Debian package of the two programs into build/package/.
#   package.sh           builds only what the package holds, then runs CPack
#   package.sh --verify  also installs it with apt into a fresh Debian 12 root made by
#                        debootstrap in build/verify-root (TREV_VERIFY_REUSE=1 reuses the last one),
#                        creates a demo site there and starts the program offscreen up to
#                        its login window, and without a site up to the first start. Slow (it
#                        downloads a Debian base system from the mirror); needs root, or sudo.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

VERIFY=0
case "${1:-}" in
  "") ;;
  --verify) VERIFY=1 ;;
  *) echo "uso: $0 [--verify]" >&2; exit 2 ;;
esac

install_packages "${BUILD_PACKAGES[@]}" dpkg-dev fakeroot
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target trevandoria trevandoria-site manpages
rm -f "$BUILD"/package/trevandoria_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
DEB="$(ls "$BUILD"/package/trevandoria_*.deb)"
echo "Pacote: $DEB"
[ "$VERIFY" -eq 1 ] || exit 0

install_packages debootstrap
TARGET="${TREV_VERIFY_ROOT:-$BUILD/verify-root}"
MIRROR="${TREV_DEBIAN_MIRROR:-http://deb.debian.org/debian}"

# What the chroot needs from the host while it runs; undone on any exit.
MOUNTED=()
cleanup() {
  local i
  for ((i = ${#MOUNTED[@]} - 1; i >= 0; i--)); do as_root umount -l "${MOUNTED[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
bind() { as_root mount --bind "$1" "$TARGET$1"; MOUNTED+=("$TARGET$1"); }
in_root() { as_root chroot "$TARGET" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

# Never removed while something is mounted in it (a run killed before its cleanup): the
# host's /dev would go with it.
unmount_leftovers() {
  local m
  for m in $(awk -v t="$TARGET/" 'index($2, t) == 1 {print $2}' /proc/mounts | sort -r); do
    as_root umount -l "$m"
  done
}
# A fresh root each time, unless TREV_VERIFY_REUSE=1 keeps the last one (the package is then
# purged from it first, with what it pulled in). A root left half made is always made again.
if [ "${TREV_VERIFY_REUSE:-0}" != 1 ] || [ ! -f "$TARGET/.trevandoria-base" ]; then
  unmount_leftovers
  as_root rm -rf --one-file-system "$TARGET"
  echo "Criando um Debian 12 novo em $TARGET (alguns minutos)"
  as_root debootstrap --variant=minbase bookworm "$TARGET" "$MIRROR" >"$BUILD/verify-debootstrap.log" 2>&1 ||
    { tail -20 "$BUILD/verify-debootstrap.log" >&2; exit 1; }
  as_root touch "$TARGET/.trevandoria-base"
fi
# Always the package into a root without it: a reused root is cleared of an earlier install.
unmount_leftovers
bind /proc
bind /dev
as_root cp /etc/resolv.conf "$TARGET/etc/resolv.conf"
in_root dpkg --purge trevandoria >/dev/null 2>&1 || true
# With what an earlier install pulled in: a dependency missing from the package shows.
in_root env DEBIAN_FRONTEND=noninteractive apt-get autoremove -y -qq --purge >/dev/null
as_root cp "$DEB" "$TARGET/tmp/trevandoria.deb"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/trevandoria.deb \
  >"$BUILD/verify-apt.log" 2>&1 || { tail -30 "$BUILD/verify-apt.log" >&2; exit 1; }
echo "Pacote instalado em $TARGET"

# As an ordinary user, as the front desk runs it; a fresh home each time.
in_root sh -c 'id recepcao >/dev/null 2>&1 || useradd -m recepcao'
in_root rm -rf /home/recepcao/site
as_user() { in_root runuser -u recepcao -- env HOME=/home/recepcao QT_QPA_PLATFORM=offscreen "$@"; }
as_user trevandoria-site create --home /home/recepcao/site --demo --company "POUSADA VERIFICACAO" \
  --city PARATY --state RJ --user ADMIN --password ADMIN
OUT="$(as_user timeout 120 trevandoria --home /home/recepcao/site --report-windows --quit-when-shown 2>&1)" || {
  echo "$OUT" >&2; echo "O programa instalado não abriu a tela de entrada" >&2; exit 1; }
echo "$OUT"
grep -q '^janela: TFormProtecao$' <<<"$OUT" || { echo "A primeira janela não foi a tela de entrada" >&2; exit 1; }
# With no site at all the program opens its first-start screen instead of failing.
OUT="$(as_user timeout 120 trevandoria --home /home/recepcao/vazia --report-windows --quit-when-shown 2>&1)" || {
  echo "$OUT" >&2; echo "Sem site, o programa falhou" >&2; exit 1; }
grep -q '^janela: TFormPrimeiroInicio$' <<<"$OUT" || { echo "$OUT" >&2; echo "Sem site, não abriu o primeiro início" >&2; exit 1; }
echo "Verificado: o pacote instala num Debian 12 novo, cria um site e abre a tela de entrada"
