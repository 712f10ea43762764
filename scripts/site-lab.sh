#!/usr/bin/env bash
# A network site in network namespaces, for the reliability tests: one server namespace
# running the private Firebird server (scripts/firebird-server.sh) bound to 10.213.0.1, and
# N terminal namespaces (10.213.0.11, .12, ...) on veth pairs joined by a bridge in a
# namespace of its own. Every address exists only inside these namespaces: nothing is routed
# to or from the computer's own network. Needs root and iproute2.
#
#   eval "$(site-lab.sh start [N])"  makes the lab (N terminals, 5 by default) and prints
#                                    TREV_SITE_LAB (the name prefix) and TREV_SITE_LAB_SERVER
#                                    (10.213.0.1/PORT, as a database string names it)
#   site-lab.sh stop                 ends what runs in the lab and removes its namespaces
#   site-lab.sh status               exits 0 when the lab runs; prints its variables
#   site-lab.sh link down|up K       cuts or restores terminal K's link
#   site-lab.sh exec K CMD...        runs CMD in terminal K's namespace ("server": the server's)
#   site-lab.sh server restart|halt|resume  restarts, stops or starts again the lab's server
#   site-lab.sh clean                removes every lab whose owning process is gone
#
# The lab's state lives in $TREV_SITE_LAB_DIR (else <build>/site-lab). Namespaces are named
# trevlab<PID>-s, -b, -t1..-tN, PID being the owner's ($TREV_SITE_LAB_OWNER, else the caller
# of this script), so `clean` finds what a killed test run left behind.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

STATE="${TREV_SITE_LAB_DIR:-$BUILD/site-lab}"
NET=10.213.0
SERVER_ADDR="$NET.1"

say() { echo "$@" >&2; }
lab_id() { cat "$STATE/id" 2>/dev/null; }
terminal_addr() { echo "$NET.$((10 + $1))"; }

# Set up as a site's server is: bound to the site's address, encryption required.
fbenv() {
  env TREV_TEST_FIREBIRD_DIR="$STATE/firebird" TREV_TEST_FIREBIRD_BIND="$SERVER_ADDR" \
    TREV_TEST_FIREBIRD_WIRECRYPT=Required "$@"
}

# Dead peers are found in seconds, not hours: a cut link ends the other side's attachment
# (and rolls its transaction back) once the link is back or the process is gone.
quick_tcp() {
  ip netns exec "$1" sh -c 'sysctl -qw net.ipv4.tcp_keepalive_time=2 net.ipv4.tcp_keepalive_intvl=1 \
    net.ipv4.tcp_keepalive_probes=3 net.ipv4.tcp_retries2=5' || true
}

# add_host NS ADDRESS PORTNAME: a namespace on the bridge with one address.
add_host() {
  local ns="$1" addr="$2" port="$3" bridge="$ID-b"
  ip netns add "$ns"
  ip -n "$ns" link set lo up
  ip -n "$bridge" link add "$port" type veth peer name eth0 netns "$ns"
  ip -n "$bridge" link set "$port" master br0 up
  ip -n "$ns" addr add "$addr/24" dev eth0
  ip -n "$ns" link set eth0 up
  quick_tcp "$ns"
}

namespaces_of() { ip netns list 2>/dev/null | awk '{print $1}' | grep -E "^$1-(s|b|t[0-9]+)$" || true; }

# Ends every process in the lab's namespaces (only what the lab started runs there) and
# removes them.
remove_lab() {
  local id="$1" ns pid
  for ns in $(namespaces_of "$id"); do
    for pid in $(ip netns pids "$ns" 2>/dev/null); do kill -9 "$pid" 2>/dev/null || true; done
  done
  for ns in $(namespaces_of "$id"); do ip netns del "$ns" 2>/dev/null || true; done
}

print_env() {
  echo "export TREV_SITE_LAB=$(lab_id)"
  echo "export TREV_SITE_LAB_SERVER=$(cat "$STATE/server")"
}

running() {
  local id; id="$(lab_id)"
  [ -n "$id" ] && ip netns list 2>/dev/null | grep -q "^$id-s\b" && [ -s "$STATE/server" ]
}

start() {
  local n="${1:-5}"
  if [ "$(id -u)" -ne 0 ]; then say "site-lab.sh precisa de root (ip netns)"; return 1; fi
  command -v ip >/dev/null || { say "iproute2 é necessário"; return 1; }
  if running; then print_env; return 0; fi
  mkdir -p "$STATE"
  chmod 0755 "$STATE"
  ID="trevlab${TREV_SITE_LAB_OWNER:-$PPID}"
  remove_lab "$ID"
  echo "$ID" >"$STATE/id"
  echo "$n" >"$STATE/terminals"
  ip netns add "$ID-b"
  ip -n "$ID-b" link set lo up
  ip -n "$ID-b" link add br0 type bridge
  ip -n "$ID-b" link set br0 up
  add_host "$ID-s" "$SERVER_ADDR" vs
  for k in $(seq 1 "$n"); do add_host "$ID-t$k" "$(terminal_addr "$k")" "vt$k"; done
  local out
  if ! out="$(fbenv ip netns exec "$ID-s" "$ROOT/scripts/firebird-server.sh" start)"; then
    say "O servidor Firebird do laboratório não iniciou"
    stop
    return 1
  fi
  echo "${out#export TREV_TEST_SERVER=}" >"$STATE/server"
  say "Laboratório $ID: servidor $(cat "$STATE/server"), $n terminais ($(terminal_addr 1) em diante)"
  print_env
}

stop() {
  local id; id="$(lab_id)"
  if [ -n "$id" ]; then
    fbenv ip netns exec "$id-s" "$ROOT/scripts/firebird-server.sh" stop 2>/dev/null || true
    remove_lab "$id"
  fi
  [ -f "$STATE/id" ] && rm -rf "$STATE"
  return 0
}

namespace_of() {
  local id; id="$(lab_id)"
  [ -n "$id" ] || { say "O laboratório não foi iniciado"; return 1; }
  if [ "$1" = server ]; then echo "$id-s"; else echo "$id-t$1"; fi
}

link() {
  local ns; ns="$(namespace_of "$2")" || return 1
  case "$1" in
    down | up) ip -n "$ns" link set eth0 "$1" ;;
    *) say "uso: $0 link down|up K"; return 2 ;;
  esac
}

clean() {
  local id pid
  for id in $(ip netns list 2>/dev/null | awk '{print $1}' | sed -n 's/^\(trevlab[0-9]\+\)-s$/\1/p' | sort -u); do
    pid="${id#trevlab}"
    if ! kill -0 "$pid" 2>/dev/null; then
      say "Removendo o laboratório abandonado $id"
      remove_lab "$id"
    fi
  done
}

case "${1:-}" in
  start) start "${2:-5}" ;;
  stop) stop ;;
  status) running && print_env ;;
  link) link "${2:-}" "${3:-}" ;;
  exec) ns="$(namespace_of "${2:-}")" && shift 2 && exec ip netns exec "$ns" "$@" ;;
  server)
    case "${2:-}" in
      restart | halt | resume) ns="$(namespace_of server)" && fbenv ip netns exec "$ns" "$ROOT/scripts/firebird-server.sh" "$2" ;;
      *) echo "uso: $0 server restart|halt|resume" >&2; exit 2 ;;
    esac ;;
  clean) clean ;;
  *) echo "uso: $0 start [N]|stop|status|link down|up K|exec K CMD|server restart|halt|resume|clean" >&2; exit 2 ;;
esac
