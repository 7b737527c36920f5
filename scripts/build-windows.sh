#!/usr/bin/env bash
# Cross-builds Izpit for 64-bit Windows with MinGW-w64 on Debian 12.
#
#   scripts/build-windows.sh [deps|project|probes|test]
#
#   deps     builds, once, the Windows libraries the programs need from Debian's source packages
#            (static qtbase, sqlite3, yaml-cpp, libxlsxwriter, googletest; zlib is libz-mingw-w64-dev)
#            into a cache outside the work tree, keyed by their versions;
#   project  (the default: deps first) cross-builds the project into build/windows/: izpit.exe,
#            izpit-cfg.exe, izpit-pack.exe, izpit-results.exe and the unit tests;
#   probes   cross-builds only the start-up probes (scripts/bench-start-wine.sh) into build/windows/bench/;
#   test     builds and runs the unit tests under Wine through ctest (a test that fails is run once
#            more: a loaded machine can make Wine miss a timeout; one that fails twice fails the run).
#
# The cache is ${IZPIT_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/izpit-windows/<versions>}.
# IZPIT_WINDOWS_JOBS (default 8) is the number of parallel jobs.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
stage="${1:-project}"
jobs="${IZPIT_WINDOWS_JOBS:-8}"
mingw=x86_64-w64-mingw32
# Bump when the way a library is built changes, so that an old cache is not reused.
recipe=1

say() { echo "build-windows: $*"; }
die() { echo "build-windows: $*" >&2; exit 1; }

for tool in $mingw-g++-posix $mingw-gcc-posix $mingw-windres cmake ninja dpkg-source tclsh; do
  command -v "$tool" >/dev/null || die "$tool is missing (scripts/install-deps.sh windows installs it)"
done

source_version() { # the newest version of a Debian source package the package lists know
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}
declare -A version
for pkg in qt6-base sqlite3 yaml-cpp libxlsxwriter googletest; do
  version[$pkg]="$(source_version $pkg)"
  [ -n "${version[$pkg]}" ] || die "no source package $pkg: add a deb-src entry and run apt-get update"
done
version[zlib]="$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev 2>/dev/null)" || die "libz-mingw-w64-dev is not installed"
version[gcc]="$($mingw-g++-posix -dumpfullversion)"
qt_version="${version[qt6-base]%%+*}"
host_qt="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)"
[ "${host_qt%%+*}" = "$qt_version" ] || die "the host Qt (qt6-base-dev ${host_qt:-missing}) must be the version of the sources ($qt_version)"

key="recipe=$recipe"
for pkg in qt6-base sqlite3 yaml-cpp libxlsxwriter googletest zlib gcc; do key+=" $pkg=${version[$pkg]}"; done
cache="${IZPIT_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/izpit-windows/qt$qt_version-$(echo "$key" | sha256sum | cut -c1-12)}"
prefix="$cache/prefix"
mkdir -p "$cache/src" "$prefix"
echo "$key" > "$cache/versions"

export IZPIT_WINDOWS_DEPS="$prefix"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_SYSROOT_DIR=""
# The libraries are built with the cache's own copy of the toolchain file: the installed Qt records
# its path, and the work tree that started the first build may be gone.
toolchain="$cache/mingw-w64-x86_64.cmake"
[ -f "$toolchain" ] || cp "$root/cmake/mingw-w64-x86_64.cmake" "$toolchain"
cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
       -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)

fetch() { # fetch PACKAGE: unpacks Debian's source package into $cache/src/PACKAGE, prints that folder
  local pkg="$1" dir="$cache/src/$1"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$cache/src/dl-$pkg"
    mkdir -p "$cache/src/dl-$pkg"
    (cd "$cache/src/dl-$pkg" && apt-get source --download-only -qq "$pkg=${version[$pkg]}" >&2 &&
      dpkg-source -x --no-check ./*.dsc "$dir" >&2)
    rm -rf "$cache/src/dl-$pkg"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

built() { [ -f "$prefix/.built-$1" ]; }
mark() { touch "$prefix/.built-$1"; }

build_sqlite() {
  built sqlite && return 0
  say "sqlite3 ${version[sqlite3]}"
  local src out="$cache/build-sqlite"
  src="$(fetch sqlite3)"
  rm -rf "$out" && mkdir -p "$out"
  # The amalgamation is made on the host, then compiled for Windows.
  (cd "$out" && "$src/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)
  # Qt's driver asks for the table of a result column.
  $mingw-gcc-posix -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_COLUMN_METADATA -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  $mingw-gcc-ar-posix rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$out/sqlite3.h" "$prefix/include/"
  mark sqlite
}

build_cmake_package() { # build_cmake_package NAME PACKAGE [cmake options...]
  local name="$1" pkg="$2"; shift 2
  built "$name" && return 0
  say "$pkg ${version[$pkg]}"
  local src
  src="$(fetch "$pkg")"
  rm -rf "$cache/build-$name"
  cmake -S "$src" -B "$cache/build-$name" "${cross[@]}" "$@" >"$cache/build-$name.log" 2>&1 &&
    cmake --build "$cache/build-$name" -j "$jobs" >>"$cache/build-$name.log" 2>&1 &&
    cmake --install "$cache/build-$name" >>"$cache/build-$name.log" 2>&1 ||
    die "$pkg failed, see $cache/build-$name.log"
  mark "$name"
}

build_qt() {
  built qt && return 0
  say "qtbase ${version[qt6-base]} (static; this takes about half an hour the first time)"
  local src
  src="$(fetch qt6-base)"
  local no_system=()
  for f in doubleconversion libb2 freetype pcre2 harfbuzz jpeg png zlib textmarkdownreader; do
    no_system+=("-DFEATURE_system_$f=OFF")
  done
  rm -rf "$cache/build-qt"
  # tabletevent: the Windows plugin would need wintab.h, which the sources do not carry. OpenGL stays
  # at its default (dynamic): with it off the 6.4 Windows plugin does not compile. SQLite is the one
  # built above, since the sources carry no copy of their own.
  cmake -S "$src" -B "$cache/build-qt" "${cross[@]}" -DCMAKE_INSTALL_PREFIX="$prefix/qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF -DFEATURE_sql_ibase=OFF \
    -DFEATURE_sql_oci=OFF -DFEATURE_sql_db2=OFF -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=ON \
    "${no_system[@]}" >"$cache/build-qt.log" 2>&1 &&
    cmake --build "$cache/build-qt" -j "$jobs" >>"$cache/build-qt.log" 2>&1 &&
    cmake --install "$cache/build-qt" >>"$cache/build-qt.log" 2>&1 ||
    die "qtbase failed, see $cache/build-qt.log"
  mark qt
}

build_zlib() { # Debian's MinGW zlib, static archive only: beside an import library CMake would take that
  built zlib && return 0
  say "zlib ${version[zlib]} (libz-mingw-w64-dev)"
  mkdir -p "$prefix/lib" "$prefix/include"
  cp /usr/$mingw/lib/libz.a "$prefix/lib/"
  cp /usr/$mingw/include/zlib.h /usr/$mingw/include/zconf.h "$prefix/include/"
  mark zlib
}

build_libs() {
  build_zlib
  build_cmake_package yaml-cpp yaml-cpp -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_CONTRIB=OFF
  # zlib is linked from its static archive: the import library beside it would need zlib1.dll.
  build_cmake_package xlsxwriter libxlsxwriter -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  build_cmake_package gtest googletest -DBUILD_GMOCK=ON
}

build_deps() {
  say "libraries for Windows in $cache"
  build_sqlite
  build_qt
  build_libs
}

project="$root/build/windows"
configure_project() {
  # Programs built here that the build or ctest runs (the content check, the tests) run under Wine,
  # in a prefix of this build folder unless WINEPREFIX names another.
  export WINEPREFIX="${WINEPREFIX:-$project/wine}"
  cmake -S "$root" -B "$project" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix/qt;$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/wine-run.sh" -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DIZPIT_WERROR="${IZPIT_WERROR:-ON}" >/dev/null || die "configuring $project failed"
  # The prefix is made now, before the build starts several Windows programs at once.
  "$root/scripts/wine-run.sh" --prepare || die "making the Wine prefix $WINEPREFIX failed"
}

build_probes() { # the start-up probes that scripts/bench-start-wine.sh times, and nothing else
  say "start-up probes into $project/bench"
  configure_project
  cmake --build "$project" -j "$jobs" --target izpit-start-probe izpit-bare-window || die "building the probes failed"
}

build_project() {
  say "project into $project"
  configure_project
  cmake --build "$project" -j "$jobs" || die "building $project failed"
  local exe
  for exe in izpit izpit-cfg izpit-pack izpit-results; do
    [ -f "$project/$exe.exe" ] || die "$project/$exe.exe was not built"
    # One file each: nothing but Windows' own DLLs may be imported.
    local foreign
    foreign="$($mingw-objdump -p "$project/$exe.exe" | awk '/DLL Name:/ {print $3}' |
      grep -iE '^(qt|lib|zlib|yaml|sqlite)|stdc|gcc|pthread' || true)"
    [ -z "$foreign" ] || die "$exe.exe imports $(echo $foreign)"
  done
  say "built: $(cd "$project" && ls -l izpit.exe izpit-cfg.exe izpit-pack.exe izpit-results.exe | awk '{printf "%s %d MB; ", $NF, $5 / 1048576}')"
}

case "$stage" in
  deps) build_deps ;;
  libs) build_libs ;; # the small libraries only, e.g. while another run builds Qt

  project) build_deps && build_project ;;
  probes) build_deps && build_probes ;;
  test) build_deps && build_project && (cd "$root/build/windows" && ctest --output-on-failure -j 6 --timeout 300 --repeat until-pass:2) ;;
  *) die "unknown stage $stage (deps, project, probes or test)" ;;
esac
