#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and
# this machine lacks. Safe to run again: it installs nothing already present.
# wine32 is an i386 package, and so are the peers that the 32-bit benchmark
# report links (their runtime libraries only: the -dev packages do not
# install for two architectures at once): the i386 architecture is added
# before the package lists are read; wine64 beside it runs the 64-bit Windows tests. The
# Windows tests compile the locales they run wine in into their build folder
# (locales provides the sources), so no locale is generated system-wide.
# dpkg-dev gives dpkg-shlibdeps, with which CPack fills in the .deb's Depends.
# gnuplot-nox and python3 turn the benchmark report into bench/README.md and its plots.
set -euo pipefail

packages=(cmake ninja-build g++ clang lld llvm libclang-rt-14-dev googletest valgrind binutils
          g++-multilib g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 libbenchmark-dev libpugixml-dev
          libtinyxml2-dev librapidxml-dev libexpat1-dev libxml2-dev locales pkg-config dpkg-dev zip unzip
          gnuplot-nox python3)
i386_packages=(wine32:i386 libpugixml1v5:i386 libtinyxml2-9:i386 libexpat1:i386 libxml2:i386)

missing=()
for p in "${packages[@]}" "${i386_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
echo "installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
