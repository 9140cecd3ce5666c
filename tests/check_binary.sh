#!/usr/bin/env bash
# What an optimised library must look like from outside, and in its disassembly.
set -euo pipefail
library=$1
failed=0

# Fails if there is any text.
expect_none() {
  if [ -n "$2" ]; then
    printf '%s:\n%s\n' "$1" "$2"
    failed=1
  fi
}

expect_none "exports that differ from the six tables" "$(
  diff <(nm -D --defined-only --format=just-symbols "$library" | sort) \
    <(printf '%s\n' __FunctionTable{,Transposed}_{SSE3,SSE41,AVX10} | sort) || true)"
expect_none "needs other than libc" "$(readelf -d "$library" | awk '/NEEDED/ && !/libc\.so/')"
expect_none "imports other than memset and memcpy" "$(nm -D -u "$library" | awk '!/mem(set|cpy)/')"
expect_none "code that runs at load or exit" "$(readelf -d "$library" | awk '/INIT|FINI|TEXTREL/')"
expect_none "writable data" "$(size -A "$library" | awk '/^\.t?(data|bss) / && $2 > 0')"
expect_none "entries in no table that are missing" "$(
  comm -13 <(nm --format=just-symbols "$library" | sort) <(printf '%s\n' \
    __{read_2d_ff_unnormalized_linear_clamp_edge,write8_array_2d_fi_clamp_none}_unorm8_bgr1_{SSE3,SSE41,AVX10} | sort))"

# The 32-bit build finds its own address with a call to the next instruction, which stays inside
# the function.
expect_none "faults in the disassembly" "$(objdump -d --no-show-raw-insn "$library" | awk '
  function finish() {
    if (name ~ /^__.*AVX10$/ && name !~ /^__read4/ && wide && !cleans) print name, "leaves ymm dirty"
  }
  /^[0-9a-f]+ <.*>:$/ {
    finish()
    name = substr($2, 2, length($2) - 3); wide = cleans = 0
    leaf = name ~ /^__read(4|_[123]d)/
    leaves += leaf
  }
  /%ymm/ { wide = 1 }
  /vzeroupper/ { cleans = 1 }
  leaf && $2 ~ /^(call|j)/ && index($0, "<" name "+") == 0 { print name, "is no leaf:", $0 }
  END { finish(); if (leaves != 3 * (128 + 64)) print "found", leaves, "leaves" }')"

exit $failed
