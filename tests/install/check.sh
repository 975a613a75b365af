#!/usr/bin/env bash
# Checks what a user or a packager gets from a build directory:
#   tests/install/check.sh <build dir>
# a stripped install into a fresh temporary prefix whose desktop file and
# metainfo validate and agree on the desktop id; the installed program,
# started as the desktop file's Exec line says, opens its help with F1; and
# the Debian package built from the same directory holds every file in its
# place, with dependencies on the libraries the program links, and its
# program, unpacked, opens its help too.
set -euo pipefail
build=$(cd "${1:?usage: $0 <build dir>}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
id=org.veldrake.Veldrake
tmp=$(mktemp -d "${TMPDIR:-/tmp}/veldrake-install-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

fail() { echo "install check FAILED: $*" >&2; exit 1; }

# The same list for the installed prefix and for the package.
expected_files() {
  echo bin/veldrake
  echo share/veldrake/VELDRAKE.HLP
  echo share/applications/$id.desktop
  echo share/metainfo/$id.metainfo.xml
  for size in 16 22 24 32 48 64 128 256; do
    echo share/icons/hicolor/${size}x${size}/apps/$id.png
  done
  echo share/icons/hicolor/scalable/apps/$id.svg
  echo share/man/man1/veldrake.1.gz
  echo share/doc/veldrake/LICENSE
  echo libexec/veldrake/veldrake-set-cpu-online
  echo share/polkit-1/actions/$id.policy
}

# The polkit action must name the helper where this install put it, or pkexec
# would never match it.
policy_names_helper() {  # <policy file> <helper path>
  grep -q "exec.path\">$2</annotate>" "$1" || fail "$1 does not name the helper $2"
}

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" --strip >"$tmp/install.log" || { cat "$tmp/install.log" >&2; fail "cmake --install"; }
while read -r file; do
  [ -f "$prefix/$file" ] || fail "the install lacks $file"
done < <(expected_files)
file -b "$prefix/bin/veldrake" | grep -q ', stripped' || fail "the installed program is not stripped"
policy_names_helper "$prefix/share/polkit-1/actions/$id.policy" "$prefix/libexec/veldrake/veldrake-set-cpu-online"

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" || { cat "$tmp/appstream.log" >&2; fail "appstreamcli validate"; }
grep -qx "Icon=$id" "$desktop" || fail "the desktop file's icon is not $id"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo launches another desktop id"

# The Exec line, resolved as a launcher would with the prefix on PATH.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
program=$(PATH="$prefix/bin:$PATH" command -v "$exec_line") || fail "Exec=$exec_line is not the installed program"
[ "$program" = "$prefix/bin/veldrake" ] || fail "Exec=$exec_line starts $program, not the installed program"
help_opens() {  # <program> <label>
  VELDRAKE_FONTCONFIG=$source_dir/tests/fonts/fonts.conf \
    python3 "$source_dir/tests/e2e/run_e2e.py" help --binary "$1" --artifacts "$build/tests/install/artifacts/$2"
}
help_opens "$program" installed || fail "the installed program's help"
man_warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/veldrake.1.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "the manual page: $man_warnings"

# The package, from the same build directory.
(cd "$build" && cpack -G DEB >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; fail "cpack -G DEB"; }
deb=$(ls "$build"/package/veldrake_*.deb)
dpkg-deb --info "$deb" >"$tmp/info"
grep -q '^ Package: veldrake$' "$tmp/info" || fail "the package is not called veldrake"
grep -q '^ Depends: .*libqt6widgets6' "$tmp/info" || fail "the package does not depend on Qt's widgets library"
dpkg-deb --contents "$deb" | awk '{print $6}' >"$tmp/contents"
while read -r file; do
  grep -qx "./usr/$file" "$tmp/contents" || fail "the package lacks /usr/$file"
done < <(expected_files)
# Unpacked anywhere, the packaged program finds its help as installed.
dpkg-deb -x "$deb" "$tmp/deb"
policy_names_helper "$tmp/deb/usr/share/polkit-1/actions/$id.policy" /usr/libexec/veldrake/veldrake-set-cpu-online
help_opens "$tmp/deb/usr/bin/veldrake" package || fail "the packaged program's help"
echo "Install checks passed: $(basename "$deb"), $(stat -c %s "$deb") bytes."
