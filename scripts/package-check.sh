#!/usr/bin/env bash
# Builds the Debian package of CHEMREP, installs it on this machine with apt-get and meets it as a
# laboratory would: the version, the manual page, a demo laboratory copied and its batch printed, and
# lintian. Needs root (apt-get); the package is removed again at the end unless it was installed before
# or KEEP_PACKAGE=1 is set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${JOBS:-$(nproc)}
build=build-package

step() { echo "== $*"; }
fail() { echo "package check FAILED: $*" >&2; exit 1; }

step "building the package in $build/"
# The compiler and linker flags of Debian's own packages (all hardening included), given on every run
# so that a build folder configured before keeps none of its old ones; the build type None adds none of
# CMake's own.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCHEMREP_TESTS=OFF -DCHEMREP_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
rm -f "$build"/chemrep_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/chemrep_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single chemrep_*.deb"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
echo "$deb: version $version, depends on: $(dpkg-deb -f "$deb" Depends)"
[ -n "$(dpkg-deb -f "$deb" Depends)" ] || fail "no library dependencies were computed"
for library in libsqlite3-0 libpqxx-6.4; do
  dpkg-deb -f "$deb" Depends | grep -q "$library" || fail "the package does not depend on $library (the results database)"
done
# METHODS.CFG is read with the system's INI reader: the package must bring its runtime library.
grep -q 'libinih1' <<<"$(dpkg-deb -f "$deb" Depends)" || fail "the package does not depend on libinih1"
# chemrep edd packs the deliverables with libzip.
grep -q 'libzip4' <<<"$(dpkg-deb -f "$deb" Depends)" || fail "the package does not depend on libzip4"
# PDF pages embed their font as a subset made with HarfBuzz's subsetter.
grep -q 'libharfbuzz-subset0' <<<"$(dpkg-deb -f "$deb" Depends)" || fail "the package does not depend on libharfbuzz-subset0"
[ "$(dpkg-parsechangelog -l doc/changelog -S Version)" = "$version" ] ||
  fail "doc/changelog does not begin with version $version"

step "lintian"
lintian_out=$(lintian --info "$deb" 2>&1) || true
echo "$lintian_out"
if grep -q '^E: ' <<<"$lintian_out"; then fail "lintian reports errors"; fi

step "installing it with apt-get"
installed_before=no
dpkg-query -W -f='${Status}' chemrep 2>/dev/null | grep -q "install ok installed" && installed_before=yes
tmp=$(mktemp -d)
chmod 755 "$tmp"
cleanup() {
  rm -rf "$tmp"
  if [ "$installed_before" = no ] && [ "${KEEP_PACKAGE:-0}" != 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq chemrep >/dev/null 2>&1 || true
  fi
}
trap cleanup EXIT
(cd "$build" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall ./chemrep_*.deb >/dev/null)
[ "$(command -v chemrep)" = /usr/bin/chemrep ] || fail "chemrep is not /usr/bin/chemrep but $(command -v chemrep)"

step "chemrep --version"
answer=$(chemrep --version)
echo "$answer"
[ "$answer" = "CHEMREP ${version%.*}" ] || fail "chemrep --version says \"$answer\", the package is $version"

step "the manual page"
page=$(man -w chemrep)
[ "$page" = /usr/share/man/man1/chemrep.1.gz ] || fail "man finds $page"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"
# The page is kept true to --help: every option and subcommand of the help text is in it.
help=$(chemrep --help)
rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
for word in $(grep -oE '(^|[[:space:]])--[a-z-]+' <<<"$help" | tr -d ' ' | sort -u) \
  $(sed -n 's/^ *chemrep \([a-z]\+\).*/\1/p' <<<"$help" | sort -u); do
  grep -qe "$word" <<<"$rendered" || fail "--help names $word, the manual page does not"
done

step "the installed README"
readme=/usr/share/doc/chemrep/README.md
[ -f "$readme" ] || fail "$readme is missing"
grep -qF 'chemrep demo ~/lab && cd ~/lab && chemrep' "$readme" || fail "$readme does not show how to start the demo"
# Every command the README of the installed program shows must be one the package has.
if grep -qE 'scripts/|build/|cmake ' "$readme"; then
  fail "$readme names the repository's scripts or build folders, which the package does not have"
fi

step "chemrep demo and chemrep batch in $tmp/lab"
chemrep demo "$tmp/lab"
if chemrep demo "$tmp/lab" 2>/dev/null; then fail "chemrep demo copied into a directory that is not empty"; fi
cd "$tmp/lab"
set +e
chemrep batch </dev/null >batch.out 2>batch.err
status=$?
set -e
cat batch.out batch.err
[ $status -eq 0 ] || fail "chemrep batch ended with status $status"
[ ! -e BATCH.CRP ] || fail "chemrep batch left BATCH.CRP"
[ -s LPT1.PRN ] || fail "chemrep batch printed nothing into LPT1.PRN"
grep -q '^Done @' batch.out || fail "chemrep batch did not say Done @"
[ -e /usr/share/chemrep/demo/BATCH.CRP ] || fail "the batch run changed the installed demo"
echo "$(grep -c $'\f' LPT1.PRN) pages printed"
chemrep print LPT1.PRN -o batch.pdf
file batch.pdf | grep -q 'PDF document' || fail "chemrep print wrote no PDF document: $(file batch.pdf)"

step "the PostgreSQL module"
# The PostgreSQL client is a module the program loads for a server only: the installed one must load
# and get as far as the server (none listens at this socket).
set +e
said=$(chemrep results --database "postgresql://lab@/chemrep?host=$tmp" 2>&1)
set -e
echo "$said"
grep -q 'cannot be loaded\|has no ' <<<"$said" && fail "the installed PostgreSQL module does not load: $said"
grep -q 'not opened: connection to server' <<<"$said" || fail "chemrep results did not reach for the server: $said"

step "chemrep demo as a user who owns none of the installed files"
runuser=$(PATH="$PATH:/usr/sbin:/sbin" command -v runuser) || fail "runuser (util-linux) is missing"
mkdir -m 1777 "$tmp/shared"
"$runuser" -u nobody -- chemrep demo "$tmp/shared/lab" >/dev/null
(cd "$tmp/shared/lab" && "$runuser" -u nobody -- touch BATCH.CRP NAMES.VOW) ||
  fail "the copy cannot be changed by its owner"

if grep -qE '^ +chemrep qc' <<<"$help"; then
  step "chemrep qc"
  charted=0
  for hold in SURRHOLD.*; do
    code=${hold#SURRHOLD.}
    mkdir -p "qc-$code"
    set +e
    chemrep qc "$code" -o "qc-$code"
    status=$?
    set -e
    # 1 is "nothing to chart" for a code without enough history; anything else is a fault.
    [ $status -le 1 ] || fail "chemrep qc $code ended with status $status"
    [ $status -eq 0 ] && ls "qc-$code"/QCCHART-*.pdf >/dev/null && charted=$((charted + 1))
  done
  [ $charted -gt 0 ] || fail "chemrep qc charted no method of the demo"
fi

step "the package passes"
