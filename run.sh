#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application connected to
# the simulated radio on a pseudo-terminal.
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts_common.sh
dlu_install_packages
dlu_build build

bin=build/bin
if [ ! -x "$bin/dlu310r" ]; then
  echo "The desktop application is not built yet; running the command-line tool instead."
  if [ -x "$bin/dlu310r-cli" ]; then "$bin/dlu310r-cli" models; fi
  exit 0
fi

demo=$(mktemp -d)
trap 'kill "$sim" 2>/dev/null || true; rm -rf "$demo"' EXIT
"$bin/dlu310r-radiosim" --model 2 --link "$demo/radio" &
sim=$!
for _ in $(seq 50); do [ -e "$demo/radio" ] && break; sleep 0.1; done
# The demo keeps its settings apart from the user's own stored port.
XDG_CONFIG_HOME="$demo/config" "$bin/dlu310r" --port "$demo/radio" "$@"
