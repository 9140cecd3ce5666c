#!/usr/bin/env bash
# The linker keeps one copy of a weak function, which may be another level's. An unoptimised build
# inlines nothing, so any such function shows in its objects.
set -euo pipefail
mapfile -t objects < <(find "$(dirname "$1")/src" -name '*.o')
[ "${#objects[@]}" -eq 6 ] || { echo "found ${#objects[@]} objects, not 6"; exit 1; }
nm --demangle --defined-only "${objects[@]}" | awk '$2 == "W" { print; weak = 1 } END { exit weak }'
