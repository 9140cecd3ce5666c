# Sourced by the other scripts: the Debian packages that each job needs, how to get them, a build
# that keeps quiet when there is nothing to do, and an install that a sudo install cannot block.

build_packages=(clang cmake ninja-build binutils libc6-dev g++)
example_packages=(libstb-dev)
test_packages=(googletest g++-multilib libclang-rt-dev qemu-user pkgconf clang-format clang-tidy)
benchmark_packages=(libbenchmark-dev libopencv-imgproc-dev libpixman-1-dev)

# Installs those of the packages that are missing, with apt's words in build/apt.log. Without apt,
# lists them and carries on.
need() {
  if ! command -v apt-get >/dev/null; then
    echo "This needs what Debian calls: $*"
    return
  fi
  local package missing=() as_root=()
  for package in "$@"; do
    [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
  done
  [ "${#missing[@]}" -gt 0 ] || return 0
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  local log=$PWD/build/apt.log
  mkdir -p build
  echo "Installing ${missing[*]}, and what they need. apt writes to $log."
  if ! { "${as_root[@]}" apt-get update &&
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y --no-install-recommends "${missing[@]}"; } >"$log" 2>&1 </dev/null; then
    tail -n 15 "$log"
    echo "Installing failed. The end of $log is above."
    return 1
  fi
}

# Runs cmake --build with these arguments, unless a dry run finds nothing to do. Unlike a filter on
# ninja's output, this leaves a person at a terminal its one line of progress.
build() {
  cmake --build "$@" -- -n 2>&1 | grep -qx 'ninja: no work to do\.' || cmake --build "$@"
}

# Installs build tree $1 into prefix $2. cmake --install lists what it wrote in the tree's
# install_manifest.txt, in place of what the file said before. After the README's sudo install the
# file is root's and cmake cannot write it; but the folder is the user's, so the file can go first.
install_into() {
  rm -f "$1/install_manifest.txt"
  cmake --install "$1" --prefix "$2" >/dev/null
}
