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
sim=
stop_sim() {
  if [ -n "$sim" ]; then kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true; fi
  rm -rf "$demo"
}
trap stop_sim EXIT
trap 'exit 130' INT TERM
# The simulated radio holds the demonstration codeplug: an LM-4402H (M4)
# with four zones of channels, tones, signaling and an embedded message.
# Read Data from Radio brings it into the application.
"$bin/dlu310r-radiosim" --demo --link "$demo/radio" &
sim=$!
for _ in $(seq 50); do [ -e "$demo/radio" ] && break; sleep 0.1; done
if [ ! -e "$demo/radio" ]; then
  echo "The radio simulator did not start." >&2
  exit 1
fi
# The demo keeps its settings apart from the user's own: its own settings
# file names the simulator's pseudo-terminal as the port, and starts the
# application with the radio's model (its identity bytes), so the radio's
# data may be read into it.
mkdir -p "$demo/config/TORVANE"
printf '[Backup]\nComPortPath=%s\nLastModel=4D:34:34:30:32:07:70:20\n' "$demo/radio" \
  >"$demo/config/TORVANE/DLU310R.conf"
XDG_CONFIG_HOME="$demo/config" "$bin/dlu310r" "$@"
