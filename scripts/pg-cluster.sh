#!/usr/bin/env bash
# A PostgreSQL cluster of its own for the results store's tests and benchmark: made in a fresh folder,
# on a free port, reached by its socket in that folder or by TCP on 127.0.0.1.
#   pg-cluster.sh start FOLDER [FIRST_PORT]   prints the folder's "env" file: PGHOST=... PGPORT=...
#   pg-cluster.sh stop FOLDER
# The superuser is "postgres", trusted on the socket; TCP asks for a scram-sha-256 password. As root the
# server runs as the system user postgres (it refuses to run as root). Where no server can start, the
# folder's "env" file holds one line "unavailable: REASON" (said on stderr too) and start still succeeds:
# whoever reads the file skips with that line.
set -euo pipefail
what=${1:?start or stop}
folder=${2:?folder}

bin=
for dir in /usr/lib/postgresql/*/bin; do [ -x "$dir/initdb" ] && bin=$dir; done

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

unavailable() {
  mkdir -p "$folder"
  echo "unavailable: $*" >"$folder/env"
  echo "PostgreSQL: $*" >&2
  exit 0
}

case $what in
start)
  [ -n "$bin" ] || unavailable "no PostgreSQL server installed (the package postgresql)"
  if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then unavailable "no system user postgres"; fi
  rm -rf "$folder"
  mkdir -p "$folder"
  [ "$(id -u)" -ne 0 ] || chown postgres: "$folder"
  as_owner "$bin/initdb" -D "$folder/data" -U postgres -A trust --auth-host=scram-sha-256 -E UTF8 \
    --locale=C.UTF-8 >"$folder/initdb.log" 2>&1 || unavailable "initdb failed: $(tail -n 1 "$folder/initdb.log")"
  port=${3:-55432}
  for _ in $(seq 1 50); do
    if as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 30 -o \
      "-p $port -k $folder -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=60" start \
      >/dev/null 2>&1; then
      printf 'PGHOST=%s\nPGPORT=%s\n' "$folder" "$port" >"$folder/env"
      cat "$folder/env"
      exit 0
    fi
    port=$((port + 1))
  done
  unavailable "the server did not start: $(tail -n 1 "$folder/server.log" 2>/dev/null)"
  ;;
stop)
  [ -d "$folder/data" ] && [ -n "$bin" ] || exit 0
  as_owner "$bin/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$folder"
  ;;
*)
  echo "pg-cluster.sh start|stop FOLDER" >&2
  exit 2
  ;;
esac
