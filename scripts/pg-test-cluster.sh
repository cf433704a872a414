#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the results store's tests.
#   pg-test-cluster.sh start        makes and starts a cluster in a new temporary directory, reachable only
#                                   through a Unix socket in that directory, and prints its connection string
#   pg-test-cluster.sh stop [DIR]   stops the cluster of DIR (else the one $CHEMREP_TEST_POSTGRES names) and
#                                   removes the directory
# Run as root, the cluster belongs to the postgres system user; otherwise to the user running it.
set -euo pipefail

bindir() {
  local initdb
  initdb=$(ls -d /usr/lib/postgresql/*/bin/initdb 2>/dev/null | sort -V | tail -n 1)
  [ -n "$initdb" ] || initdb=$(command -v initdb || true)
  [ -n "$initdb" ] || { echo "pg-test-cluster: initdb not found (apt-get install postgresql)" >&2; exit 1; }
  dirname "$initdb"
}

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

start() {
  local bin dir
  bin=$(bindir)
  dir=$(mktemp -d "${TMPDIR:-/tmp}/chemrep-pg.XXXXXX")
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir"; fi
  as_owner "$bin/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; rm -rf "$dir"; exit 1; }
  # No TCP port at all: the socket in the cluster's own directory is the only way in. Durability is
  # not wanted of a cluster that is removed after the tests.
  cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$dir'
max_connections = 200
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start >/dev/null ||
    { cat "$dir/server.log" >&2; rm -rf "$dir"; exit 1; }
  echo "host=$dir port=5432 user=postgres dbname=postgres"
}

stop() {
  local dir=${1:-}
  if [ -z "$dir" ]; then
    dir=$(sed -n 's/.*host=\([^ ]*\).*/\1/p' <<<"${CHEMREP_TEST_POSTGRES:-}")
  fi
  case "$dir" in
    */chemrep-pg.*) ;;
    *) echo "pg-test-cluster: \"$dir\" is no directory this script made" >&2; exit 1 ;;
  esac
  [ -d "$dir" ] || return 0
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$(bindir)/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
}

case "${1:-}" in
  start) start ;;
  stop) stop "${2:-}" ;;
  *) echo "usage: $0 start | stop [DIR]" >&2; exit 2 ;;
esac
