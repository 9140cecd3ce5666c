#!/usr/bin/env bash
# Run from the top of the project, after scripts/demo.sh.
set -euo pipefail
example=build/example/contact_sheet
out=build/example/check.png

# Installation must keep the symbol table: it is the handlers' only report.
[ "$(nm build/installed/lib*/libunorm8_bgr1.so.1 | grep -c __illegal_sampler_mode__)" -eq $((3 * (8 + 13))) ]

$example build/example/native.png docs/contact_sheet.png
qemu-x86_64 -cpu qemu64 $example $out docs/contact_sheet.png | grep SSE3
cmp $out build/example/native.png

# The command must fail with one line that has these words.
refuses() {
  local words=$1 message
  shift
  if message=$("$@" 2>&1) || [[ $message != *"$words"* || $message == *$'\n'* ]]; then
    echo "expected one line with '$words' from '$*', got: $message"
    exit 1
  fi
}
refuses "no-such.so" $example $out "" ./no-such.so
refuses "cannot read" $example $out README.md
refuses "No such file" $example $out no-such.png
refuses "cannot write" $example no/such/folder.png
refuses "lacks SSE3" qemu-x86_64 -cpu qemu64,-pni $example $out
