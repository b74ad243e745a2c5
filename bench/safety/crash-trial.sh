#!/usr/bin/env bash
# The long crash trial: 1,000 kills of a writer (seeded, so a run can be repeated).
#   bench/safety/crash-trial.sh [build-dir] [kills] [seed]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
kills=${2:-1000}
seed=${3:-20261216}
cmake --build "$build" --target crashtrial app_settings
exec "$here/../../tests/crash/run-crash-trial.sh" "$build/tests/crash/crashtrial" "$build/app/brackwen.ini" \
    "$kills" "$seed"
