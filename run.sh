#!/usr/bin/env bash
# Builds Brackwen into build/ and starts it from the application folder build/app/. Only what the
# program needs is built; ./test.sh builds the tests and benchmarks in the same build/.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target app_folder
exec ./build/app/brackwen "$@"
