# The 32-bit DLL, the tool and the ZIP built the way a user who wants only
# the DLL builds them: tests off, with a PATH that holds nothing but CMake,
# Ninja, mingw-w64 and llvm-dlltool, so that neither clang nor lld-link can be
# reached. The ZIP must then hold exactly its seven files.
set -euo pipefail
build=build/mingw-library-only
tools=$build/path
rm -rf "$build"
mkdir -p "$tools"
for program in cmake cpack ninja llvm-dlltool; do
  ln -s "$(command -v "$program")" "$tools/$program"
done
for program in /usr/bin/i686-w64-mingw32-*; do
  ln -s "$program" "$tools/${program##*/}"
done
restricted="$PWD/$tools"
# find_program looks in the system folders besides PATH: those are ignored.
PATH=$restricted cmake -S . -B "$build" -G Ninja -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_IGNORE_PATH=/usr/local/bin;/usr/bin;/bin;/usr/local/sbin;/usr/sbin;/sbin" \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw-i686.cmake" >/dev/null
PATH=$restricted cmake --build "$build" -j "$JOBS" --target package
if grep -Ev '^(//|#)' "$build/CMakeCache.txt" | grep -Eiq 'clang|lld-link'; then
  echo "the library-only configuration refers to clang or lld-link:" >&2
  grep -Ev '^(//|#)' "$build/CMakeCache.txt" | grep -Ei 'clang|lld-link' >&2
  exit 1
fi
test -f "$build/tools/qjxml.exe"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
package=QJXMLPsr-$version-win32
listing=$(cd "$build" && cmake -E tar tf "$package.zip" | grep -v '/$' | sort)
expected=$(printf '%s\n' QJXMLPsr.dll QJXMLPsr.lib QJXMLPsr.def README-windows.txt reference.md \
             include/qjxmlpsr.h include/qjxmlpsr.hpp include/qjxmlpsr_markup.hpp include/qjxmlpsr_query_check.hpp \
             include/qjxmlpsr_stop_reason.hpp include/qjxmlpsr_warnings.hpp | sed "s|^|$package/|" | sort)
if [ "$listing" != "$expected" ]; then
  printf 'the ZIP holds:\n%s\nexpected:\n%s\n' "$listing" "$expected" >&2
  exit 1
fi
echo "library-only ZIP: $(echo "$listing" | wc -l) files, built without clang or lld-link"
