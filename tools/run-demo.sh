#!/usr/bin/env bash
# Builds Velmora, writes the demo recordings (E00 and text) and starts the program on the E00 one.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target velmora make_demo
mkdir -p build/demo
{ [ -f build/demo/demo.E00 ] && [ -f build/demo/demo_ni.txt ]; } || build/tools/make_demo build/demo
exec build/src/velmora --matrix build/demo/demo_matrix.txt build/demo/demo.E00 "$@"
