#!/usr/bin/env bash
# A private Firebird server for the network tests: its own root folder and firebird.conf,
# its own port on 127.0.0.1 (or $TREV_TEST_FIREBIRD_BIND: the site lab binds it to its server
# namespace's address), security database and lock folder, all in one state folder
# ($TREV_TEST_FIREBIRD_DIR, else <build>/test-firebird). It runs as the user who starts it.
# TREV_TEST_FIREBIRD_WIRECRYPT=Required refuses unencrypted clients, as a site's server does.
# A server already running on this computer (the system's, on 3050) is never touched.
#   eval "$(firebird-server.sh start)"  starts it (unless it runs) and prints the line that
#                                        exports TREV_TEST_SERVER=ADDRESS/PORT
#   firebird-server.sh stop             stops it and removes its state folder
#   firebird-server.sh restart          stops and starts it again on the same port
#   firebird-server.sh halt | resume     stops it keeping its state; starts it again
#   firebird-server.sh status           exits 0 when it runs
# Needs firebird3.0-server (the server program) and firebird3.0-utils (isql-fb): test.sh
# installs them.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

PASSWORD="plumfrost"
STATE="${TREV_TEST_FIREBIRD_DIR:-$BUILD/test-firebird}"
FBROOT="$STATE/root"
BIND="${TREV_TEST_FIREBIRD_BIND:-127.0.0.1}"
PIDFILE="$STATE/firebird.pid"
PORTFILE="$STATE/port"
SERVER=/usr/sbin/firebird
# The system's engine, plugins and messages (the folder that holds plugins/libEngine12.so).
system_root() {
  local engine
  engine="$(dpkg -L firebird3.0-server-core 2>/dev/null | grep '/plugins/libEngine12.so$' | head -1 || true)"
  [ -n "$engine" ] && dirname "$(dirname "$engine")"
}

say() { echo "$@" >&2; }
listening() { (exec 3<>"/dev/tcp/$BIND/$1") 2>/dev/null; }
running() { [ -s "$PIDFILE" ] && kill -0 "$(cat "$PIDFILE")" 2>/dev/null; }

# Everything this server runs, isql-fb included, reads the private root and lock folder.
private_env() { env FIREBIRD="$FBROOT" FIREBIRD_LOCK="$STATE/lock" "$@"; }

# What the server says to an attachment with the tests' password (to a file that is not
# there: only the answer matters).
answer() {
  echo "quit;" | private_env isql-fb -q -user SYSDBA -password "$PASSWORD" "$BIND/$1:/nonexistent/trevandoria.fdb" 2>&1
}

free_port() {
  local p
  for p in $(seq 3051 3099); do
    listening "$p" || { echo "$p"; return 0; }
  done
  say "Nenhuma porta livre entre 3051 e 3099"
  return 1
}

prepare() {
  local port="$1"
  mkdir -p "$FBROOT" "$STATE/lock"
  chmod 0700 "$STATE" "$STATE/lock"
  for e in UDF firebird.msg intl lib plugins plugins.conf fbtrace.conf; do
    if [ -e "$SYSTEM_ROOT/$e" ]; then ln -sfn "$SYSTEM_ROOT/$e" "$FBROOT/$e"; fi
  done
  cat >"$FBROOT/firebird.conf" <<EOF
ServerMode = Super
RemoteServicePort = $port
RemoteBindAddress = $BIND
SecurityDatabase = $STATE/security3.fdb
UdfAccess = None
WireCrypt = ${TREV_TEST_FIREBIRD_WIRECRYPT:-Enabled}
EOF
  cat >"$FBROOT/databases.conf" <<EOF
security.db = $STATE/security3.fdb
{
	RemoteAccess = false
}
EOF
  echo "$port" >"$PORTFILE"
  if [ ! -f "$STATE/security3.fdb" ]; then
    # Created through the embedded engine, before the server runs.
    printf "create database '%s';\ncreate user SYSDBA password '%s';\ncommit;\n" "$STATE/security3.fdb" "$PASSWORD" |
      private_env isql-fb -q -user SYSDBA >/dev/null
  fi
}

launch() {
  local port="$1"
  if listening "$port"; then
    say "A porta $port já está em uso"
    return 1
  fi
  # In a session of its own, so a terminal's Ctrl-C or the end of a test does not reach it;
  # setsid may fork, so the server's shell writes its own pid.
  rm -f "$PIDFILE"
  # A simple command, not a function: a shell function run in the background keeps a
  # waiting shell holding the caller's output open (a test's pipe), and ctest waits for it.
  env FIREBIRD="$FBROOT" FIREBIRD_LOCK="$STATE/lock" \
    setsid sh -c 'echo $$ >"$0"; exec "$1"' "$PIDFILE" "$SERVER" </dev/null >>"$STATE/server.out" 2>&1 &
  # Ready means the server answers an attachment, not only that its port is open.
  for _ in $(seq 1 100); do
    if listening "$port" && [[ "$(answer "$port")" != *"network request"* ]]; then
      say "Servidor Firebird de teste em $BIND:$port ($STATE)"
      echo "export TREV_TEST_SERVER=$BIND/$port"
      return 0
    fi
    if [ -s "$PIDFILE" ] && ! running; then break; fi
    sleep 0.1
  done
  say "O servidor Firebird de teste não respondeu em $BIND:$port (veja $STATE/server.out)"
  halt
  return 1
}

start() {
  SYSTEM_ROOT="$(system_root)" || true
  if [ ! -x "$SERVER" ] || ! command -v isql-fb >/dev/null || [ -z "$SYSTEM_ROOT" ]; then
    say "firebird3.0-server e firebird3.0-utils são necessários"
    return 1
  fi
  if running; then
    echo "export TREV_TEST_SERVER=$BIND/$(cat "$PORTFILE")"
    return 0
  fi
  local port
  port="$(free_port)" || return 1
  prepare "$port"
  launch "$port"
}

# Ends the server process (it closes its databases on SIGTERM); the state stays.
halt() {
  running || { rm -f "$PIDFILE"; return 0; }
  local pid; pid="$(cat "$PIDFILE")"
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  rm -f "$PIDFILE"
}

stop() {
  halt
  # Only a folder this script made: it holds the root it writes.
  [ -f "$FBROOT/firebird.conf" ] && rm -rf "$STATE"
  return 0
}

resume() {
  [ -f "$PORTFILE" ] || { say "O servidor de teste não foi iniciado"; return 1; }
  local port; port="$(cat "$PORTFILE")"
  for _ in $(seq 1 50); do listening "$port" || break; sleep 0.1; done
  launch "$port" >/dev/null
}

restart() {
  [ -f "$PORTFILE" ] || { say "O servidor de teste não foi iniciado"; return 1; }
  halt
  resume
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  restart) restart ;;
  halt) halt ;;
  resume) resume ;;
  status) running ;;
  *) echo "uso: $0 start|stop|restart|halt|resume|status" >&2; exit 2 ;;
esac
