#!/usr/bin/env bash
# run-crash-trial.sh CRASHTRIAL SETTINGS KILLS SEED: a crash trial in a fresh temporary folder.
set -euo pipefail
tool=$1 settings=$2 kills=$3 seed=$4
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$settings" "$folder/brackwen.ini"
mkdir -p "$folder/traps"
"$tool" run "$folder" "$kills" "$seed"
