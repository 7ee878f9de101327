#!/usr/bin/env bash
# Builds the libraries the browser build links for WebAssembly, once: Bullet and SQLite from
# Debian's own source packages, compiled with emscripten and installed under the cache folder
# (.cache/web by default, or $KESTREL_WEB_CACHE; git ignores it). A second run finds them
# there and does nothing.
#
# The sources come through apt-get source with a private apt configuration whose deb-src
# entries are derived from this machine's own apt sources, so no archive host is written here
# and the machine's apt setup is left as it was.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
cache="${KESTREL_WEB_CACHE:-$root/.cache/web}"
prefix="$cache/prefix"
jobs="${KESTREL_JOBS:-$(nproc)}"
# The optimiser of emscripten's JavaScript runs on node and needs Debian's acorn modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

if [ -f "$prefix/.bullet-done" ] && [ -f "$prefix/.sqlite-done" ]; then
  exit 0
fi
mkdir -p "$cache/src" "$prefix/lib" "$prefix/include"

# ---- the sources ----
apt_dir="$cache/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")
fetch_sources() {
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : > "$apt_dir/sources.list"
  # One-line entries: every "deb" line gets its "deb-src" twin.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >> "$apt_dir/sources.list"
  done
  # deb822 entries: the same stanzas with Types: deb-src.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
  done
  apt-get "${apt_opts[@]}" -qq update
}
get_source() {  # package, glob of its unpacked folder
  local pkg="$1" pattern="$2"
  local dir
  dir="$(find "$cache/src" -maxdepth 1 -type d -name "$pattern" | head -n1)"
  if [ -z "$dir" ]; then
    [ -f "$apt_dir/.updated" ] || { fetch_sources; touch "$apt_dir/.updated"; }
    (cd "$cache/src" && apt-get "${apt_opts[@]}" -qq source "$pkg" >/dev/null)
    dir="$(find "$cache/src" -maxdepth 1 -type d -name "$pattern" | head -n1)"
  fi
  [ -n "$dir" ] || { echo "web-deps: the source of $pkg could not be fetched" >&2; exit 1; }
  echo "$dir"
}

# ---- Bullet: the three libraries the game links ----
if [ ! -f "$prefix/.bullet-done" ]; then
  src="$(get_source bullet 'bullet-[0-9]*')"
  echo "web-deps: building Bullet from $src"
  emcmake cmake -S "$src" -B "$cache/bullet-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DCMAKE_C_FLAGS="-flto" -DCMAKE_CXX_FLAGS="-flto" >/dev/null
  cmake --build "$cache/bullet-build" -j"$jobs" --target LinearMath BulletCollision BulletDynamics >/dev/null
  mkdir -p "$prefix/include/bullet"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  find "$cache/bullet-build" -name 'lib*.a' \( -name 'libLinearMath.a' -o -name 'libBulletCollision.a' \
    -o -name 'libBulletDynamics.a' \) -exec cp {} "$prefix/lib/" \;
  touch "$prefix/.bullet-done"
fi

# ---- SQLite: the amalgamation, one file ----
if [ ! -f "$prefix/.sqlite-done" ]; then
  src="$(get_source sqlite3 'sqlite3-[0-9]*')"
  echo "web-deps: building SQLite from $src"
  if [ ! -f "$src/sqlite3.c" ]; then
    (cd "$src" && ./configure --quiet >/dev/null && make -s sqlite3.c >/dev/null)
  fi
  # One connection per store, on one thread: exclusive locking lets the WAL journal keep its
  # index in memory, so it needs no shared memory file, which the browser's file system lacks.
  emcc -O2 -flto -c "$src/sqlite3.c" -o "$cache/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -DSQLITE_DQS=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/sqlite3.o"
  cp "$src/sqlite3.h" "$prefix/include/"
  touch "$prefix/.sqlite-done"
fi
echo "web-deps: ready in $prefix"
