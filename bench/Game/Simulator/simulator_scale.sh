#!/usr/bin/env bash
# Whole-process benchmark of the balancing simulator: how much faster than real time one
# core plays whole visits, and how far --jobs scales. Usage: simulator_scale.sh [FEATHER] [VISITS]
set -euo pipefail
feather=${1:-build/default/app/feather}
visits=${2:-60}
cores=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
rate() { grep -o '([0-9]* times real time)' | tr -dc '0-9'; }
one=$(taskset -c 0 "$feather" --simulate "$visits" --jobs 1 --report "$work/one" | rate)
echo "one core, 1 job:       ${one}x real time"
for jobs in 2 4 8 "$cores"; do
  (( jobs > cores )) && continue
  many=$("$feather" --simulate "$visits" --jobs "$jobs" --report "$work/j$jobs" | rate)
  echo "$jobs jobs on $cores cores: ${many}x real time, $(awk -v a="$many" -v b="$one" 'BEGIN { printf "%.1f", a / (b > 0 ? b : 1) }')x one core"
done
