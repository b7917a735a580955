#!/usr/bin/env bash
# Writes or checks a release's build record, in Debian's .buildinfo form (deb822, see deb-buildinfo(5)): the
# project and version, the build architecture, SOURCE_DATE_EPOCH, the exact installed version of every Debian
# package that compiles, links or packs what is in the packages, and the checksums of every file beside it.
# Anyone can then recreate that system from Debian's archive snapshots and check the bytes. It holds no
# wall-clock time (so no Build-Date), no host name and no build path, so that it is reproducible too.
#
#   tools/buildinfo.sh --write VERSION DIR   writes DIR/memento-demos-VERSION.buildinfo, listing every
#                                           file in DIR but the .buildinfo files there
#   tools/buildinfo.sh --check FILE          fails unless every file beside FILE is listed in it with
#                                           its size and checksums, every package it names is
#                                           installed at the version it gives, and it names every
#                                           package of cpack's libraries
#
# --write needs SOURCE_DATE_EPOCH, the time that every date in the packages is (tools/release.sh sets it).
set -euo pipefail
export LC_ALL=C  # dpkg-query, dpkg and the checksum tools are read

. "$(dirname "$0")/require.sh"
require dpkg-query:dpkg dpkg:dpkg dpkg-vendor:dpkg-dev sha256sum:coreutils cpack:cmake ldd:libc-bin \
  objdump:binutils

# The Debian packages that went into the packages: the compilers, the C and C++ headers and libraries that
# are compiled or linked in, binutils that assembles, links and strips, for the native, the Windows and the
# arm64 builds (whose C library is the multiarch arm64 one); the runtimes whose symbol files give the .debs
# their Depends; and the tools that configure, build and pack (cmake, ninja, dpkg-deb and dpkg-shlibdeps,
# gzip, tar, strip-nondeterminism, git for the source archive). A package of another architecture than the
# build's is named NAME:ARCH. Test-only tools (Wine, lintian, mandoc, qemu) are not here: they do not change
# a byte. cpack's libraries, which write the packages' bytes too, are found from cpack itself (below).
packages=(
  g++ g++-12 gcc-12 cpp-12 libgcc-12-dev libstdc++-12-dev libc6-dev linux-libc-dev libc6 libstdc++6 libgcc-s1
  binutils binutils-x86-64-linux-gnu binutils-common libbinutils
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix-runtime gcc-mingw-w64-base
  mingw-w64-x86-64-dev mingw-w64-common binutils-mingw-w64-x86-64
  g++-aarch64-linux-gnu g++-12-aarch64-linux-gnu gcc-12-aarch64-linux-gnu cpp-12-aarch64-linux-gnu
  libgcc-12-dev-arm64-cross libstdc++-12-dev-arm64-cross binutils-aarch64-linux-gnu
  libc6-dev:arm64 linux-libc-dev:arm64 libc6:arm64 libstdc++6:arm64 libgcc-s1:arm64
  cmake cmake-data ninja-build dpkg dpkg-dev gzip tar
  strip-nondeterminism libfile-stripnondeterminism-perl libarchive-zip-perl git
)
checksums=(Md5:md5sum Sha1:sha1sum Sha256:sha256sum)

build_arch=$(dpkg --print-architecture)

# needed FILE: the paths of the shared libraries that FILE names (NEEDED), as the loader finds them.
needed() {
  local sonames
  sonames=$(objdump -p "$1" | awk '$1 == "NEEDED" { print $2 }') || return 1
  ldd "$1" | awk -v sonames="$sonames" '
    BEGIN { n = split(sonames, list, "\n"); for (i = 1; i <= n; i++) wanted[list[i]] = 1 }
    $2 == "=>" && ($1 in wanted) { print $3 }'
}

# owner FILE: the Debian package that installed FILE, which dpkg may know by its resolved path, or either
# path with or without the /usr that a merged /usr adds or takes away.
owner() {
  local path=$1 real candidate line
  real=$(readlink -f "$path")
  for candidate in "$path" "$real" "/usr$path" "${path#/usr}" "/usr$real" "${real#/usr}"; do
    line=$(dpkg-query -S "$candidate" 2>/dev/null | grep -v '^diversion' | head -n 1) || true
    if [ -n "$line" ]; then
      line=${line%%: *}
      line=${line%%,*}
      echo "${line%%:*}"
      return 0
    fi
  done
  echo "$0: no Debian package holds $path" >&2
  return 1
}

# cpack_libraries: the Debian packages of the shared libraries that cpack names and of those that its
# archive library, libarchive, names in turn: the code that writes and compresses the .tar.gz, the .zip and
# the .deb (zlib, liblzma, libzstd, ...), and checksums the .deb's files.
cpack_libraries() {
  local cpack library archive="" found=()
  cpack=$(command -v cpack)
  while read -r library; do
    found+=("$(owner "$library")") || return 1
    if [[ $(basename "$library") == libarchive.so.* ]]; then archive=$library; fi
  done < <(needed "$cpack")
  if [ -z "$archive" ]; then
    echo "$0: $cpack names no libarchive, so the libraries that write the packages are unknown" >&2
    return 1
  fi
  while read -r library; do
    found+=("$(owner "$library")") || return 1
  done < <(needed "$archive")
  printf '%s\n' "${found[@]}" | sort -u
}

# installed NAME: prints "NAME (= VERSION)" for the installed package, NAME:ARCH when of another
# architecture than the build's; fails when it is not installed.
installed() {
  local name=$1 arch line
  # A package installed for several architectures is asked for by the build's, unless named otherwise.
  if [[ $name != *:* ]] && [ "$(dpkg-query -W -f '${Architecture}\n' "$name" 2>/dev/null | wc -l)" -gt 1 ]; then
    name=$name:$build_arch
  fi
  line=$(dpkg-query -W -f '${db:Status-Abbrev}|${Package}|${Architecture}|${Version}\n' "$name" 2>/dev/null) || true
  if [[ $line != ii* ]] || [ "$(wc -l <<<"$line")" -ne 1 ]; then
    echo "$0: $name is not installed (apt-get install ${name%%:*})" >&2
    return 1
  fi
  IFS='|' read -r _ name arch version <<<"$line"
  if [ "$arch" != all ] && [ "$arch" != "$build_arch" ]; then name=$name:$arch; fi
  echo "$name (= $version)"
}

# The files that a record in DIR lists: every regular file there but the records, by name.
listed_files() {
  find "$1" -mindepth 1 -maxdepth 1 -type f ! -name '*.buildinfo' -printf '%f\n' | sort
}

write() {
  local version=$1 dir=$2 out sums name algorithm tool
  if [[ ! ${SOURCE_DATE_EPOCH:-} =~ ^[0-9]+$ ]]; then
    echo "$0: SOURCE_DATE_EPOCH is '${SOURCE_DATE_EPOCH:-}', not a time" >&2
    exit 2
  fi
  mapfile -t files < <(listed_files "$dir")
  if [ "${#files[@]}" -eq 0 ]; then
    echo "$0: no files in $dir to record" >&2
    exit 1
  fi
  # The Debian packages built, and their architectures; "source" when the source archive is among them.
  local binaries=() architectures=()
  for name in "${files[@]}"; do
    if [[ $name =~ ^([^_]+)_[^_]+_([^_]+)\.deb$ ]]; then
      binaries+=("${BASH_REMATCH[1]}")
      architectures+=("${BASH_REMATCH[2]}")
    fi
  done
  [ -f "$dir/memento-demos-$version.tar.gz" ] && architectures+=(source)
  local depends=() libraries
  libraries=$(cpack_libraries) || exit 1
  mapfile -t names < <(printf '%s\n' "${packages[@]}" "$libraries" | awk '!seen[$0]++')
  for name in "${names[@]}"; do depends+=("$(installed "$name")") || exit 1; done

  # Not memento-demos_VERSION_ARCH.buildinfo: that is the name dpkg-genbuildinfo gives the .deb's record.
  out=$dir/memento-demos-${version}.buildinfo
  {
    echo "Format: 1.0"
    echo "Source: memento-demos"
    [ "${#binaries[@]}" -gt 0 ] && echo "Binary: $(printf '%s\n' "${binaries[@]}" | sort -u | paste -sd ' ')"
    echo "Architecture: $(printf '%s\n' "${architectures[@]:-$build_arch}" | sort -u | paste -sd ' ')"
    echo "Version: $version"
    for algorithm in "${checksums[@]}"; do
      tool=${algorithm#*:}
      echo "Checksums-${algorithm%%:*}:"
      for name in "${files[@]}"; do
        sums=$("$tool" "$dir/$name")
        echo " ${sums%% *} $(stat -c %s "$dir/$name") $name"
      done
    done
    echo "Build-Origin: $(dpkg-vendor --query Vendor)"
    echo "Build-Architecture: $build_arch"
    echo "Installed-Build-Depends:"
    printf '%s\n' "${depends[@]}" | sort | sed -e 's/^/ /' -e '$!s/$/,/'
    echo "Environment:"
    echo " SOURCE_DATE_EPOCH=\"$SOURCE_DATE_EPOCH\""
  } >"$out.new"
  mv "$out.new" "$out"
  echo "$0: wrote $out"
}

# field FILE NAME: prints the continuation lines of the multiline field NAME, without their leading space.
field() {
  awk -v name="$2:" '$1 == name { on = 1; next } on && /^ / { sub(/^ /, ""); print; next } { on = 0 }' "$1"
}

check() {
  local record=$1 dir failed=0 algorithm tool sum size name actual expected version
  dir=$(dirname "$record")
  for algorithm in "${checksums[@]}"; do
    tool=${algorithm#*:}
    local names=()
    while read -r sum size name; do
      names+=("$name")
      if [ ! -f "$dir/$name" ]; then
        echo "$0: $name is in $record but not beside it" >&2
        failed=1
        continue
      fi
      actual=$("$tool" "$dir/$name")
      if [ "${actual%% *}" != "$sum" ] || [ "$(stat -c %s "$dir/$name")" != "$size" ]; then
        echo "$0: $name is not the file $record records (${algorithm%%:*})" >&2
        failed=1
      fi
    done < <(field "$record" "Checksums-${algorithm%%:*}")
    if [ "$(printf '%s\n' "${names[@]}" | sort)" != "$(listed_files "$dir")" ]; then
      echo "$0: $record's Checksums-${algorithm%%:*} lists other files than lie beside it:" >&2
      diff <(printf '%s\n' "${names[@]}" | sort) <(listed_files "$dir") >&2 || true
      failed=1
    fi
  done
  while read -r expected; do
    name=${expected%% *}
    actual=$(installed "$name") || { failed=1; continue; }
    if [ "$actual" != "${expected%,}" ]; then
      echo "$0: $record records ${expected%,}, installed is $actual" >&2
      failed=1
    fi
  done < <(field "$record" Installed-Build-Depends)
  local libraries
  libraries=$(cpack_libraries) || exit 1
  for name in $libraries; do
    if ! field "$record" Installed-Build-Depends | grep -q "^${name}[: ]"; then
      echo "$0: $record does not name $name, whose library cpack writes the packages with" >&2
      failed=1
    fi
  done
  if [ "$failed" -ne 0 ]; then exit 1; fi
  echo "$0: $record: every file beside it as recorded, every package installed at its recorded version"
}

case "${1:-}" in
  --write) [ $# -eq 3 ] || { echo "usage: $0 --write VERSION DIR" >&2; exit 2; }; write "$2" "$3" ;;
  --check) [ $# -eq 2 ] || { echo "usage: $0 --check FILE" >&2; exit 2; }; check "$2" ;;
  *) echo "usage: $0 --write VERSION DIR | --check FILE" >&2; exit 2 ;;
esac
