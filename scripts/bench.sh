#!/usr/bin/env bash
# Times every operator action on the busy hotel's site: the median of repeated runs beside
# the same statements alone, embedded and (--server) through a private Firebird server on
# 127.0.0.1, and the resident memory after a working day. Writes the tables to
# <build>/bench-results.md. On a shared machine run it under the lock:
#   /work/bin/trev-locked scripts/bench.sh [--quick] [--server]
# The large site is made once in $TREV_BENCH_SITE (default /tmp/trev-large, about 150 MB,
# under a minute) and each run works on a copy, so its writes never pile up.
# --quick: a 25-room site with the same ten years and 3 runs an action (a smoke run).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

QUICK=0
SERVER=0
for a in "$@"; do
  case "$a" in
    --quick) QUICK=1 ;;
    --server) SERVER=1 ;;
    *) echo "uso: $0 [--quick] [--server]" >&2; exit 2 ;;
  esac
done

cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target actions_bench trevandoria trevandoria-site >/dev/null
BENCH="$BUILD/bench/actions_bench"
SITE_TOOL="$BUILD/bin/trevandoria-site"
PROGRAM="$BUILD/bin/trevandoria"
[ -x "$BENCH" ] || { echo "actions_bench não foi construído (falta libbenchmark-dev?)" >&2; exit 1; }

WORK="$(mktemp -d /tmp/trev-bench.XXXXXX)"
STARTED_SERVER=0
cleanup() {
  if [ "$STARTED_SERVER" = 1 ]; then "$ROOT/scripts/firebird-server.sh" stop; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

if [ "$QUICK" = 1 ]; then
  SITE="$WORK/site"
  "$SITE_TOOL" create --home "$SITE" --demo --size large --scale 25 >/dev/null
  REPS=3
else
  SITE="${TREV_BENCH_SITE:-/tmp/trev-large}"
  if [ ! -f "$SITE/DBTrevandoria.FDB" ]; then
    echo "Criando o site grande em $SITE" >&2
    "$SITE_TOOL" create --home "$SITE" --demo --size large >&2
  fi
  REPS="${TREV_BENCH_REPS:-15}"
fi

OUT="$BUILD/bench-results.md"
{
  echo "Máquina: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(nproc) núcleos," \
       "$(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo); $(uname -sr); $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "Site: $SITE ($(du -sh "$SITE/DBTrevandoria.FDB" | cut -f1)); $REPS execuções por ação"
  echo
} >"$OUT"

# run_on LABEL: the actions on a fresh copy of the site.
run_on() {
  local label="$1" copy="$WORK/copy"
  rm -rf "$copy"
  cp -r "$SITE" "$copy"
  rm -f "$copy/SetupRede.ini"
  if [ -n "${2:-}" ]; then printf '%s\n0\n' "$2" >"$copy/SetupRede.ini"; fi
  echo "### $label" >>"$OUT"
  echo >>"$OUT"
  QT_QPA_PLATFORM=offscreen "$BENCH" --home "$copy" --program "$PROGRAM" --reps "$REPS" --label "$label" \
    2> >(grep -v -e "window masks" -e "This plugin does not support" >&2) >>"$OUT"
  echo >>"$OUT"
}

run_on embarcado
if [ "$SERVER" = 1 ]; then
  if ! "$ROOT/scripts/firebird-server.sh" status; then STARTED_SERVER=1; fi
  eval "$("$ROOT/scripts/firebird-server.sh" start)"
  chmod -R a+rwX "$WORK"
  run_on "servidor $TREV_TEST_SERVER" "$TREV_TEST_SERVER"
fi
cat "$OUT"
