#!/usr/bin/env bash
# Builds the web game and serves it for playing in a browser or on a phone.
#   tools/serve-web.sh [--address ADDR] [--port PORT]
# By default only this machine can reach it (127.0.0.1). To play on a phone in the same
# network, give this machine's address on that network: --address 192.168.1.20
set -euo pipefail
cd "$(dirname "$0")/.."
address=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --address) address=$2; shift 2 ;;
    --port) port=$2; shift 2 ;;
    *) echo "usage: tools/serve-web.sh [--address ADDR] [--port PORT]" >&2; exit 2 ;;
  esac
done
bash tools/build-web.sh
echo "Quorvex: http://$address:$port/"
exec node tests/web/serve.mjs build/web/site "$address" "$port"
