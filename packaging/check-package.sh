#!/usr/bin/env bash
# check-package.sh BUILD_DIR VERSION ICON_SIZES: builds the Debian package from the build folder with
# cpack and checks what a lab installs: the package's fields and dependencies, its files, the menu
# entry, the file types, the icons, the manual page and the program's version. Exits 77 (skipped)
# when a tool it needs is missing.
set -euo pipefail
build=$1
version=$2
icon_sizes=$3

for tool in cpack dpkg dpkg-deb dpkg-shlibdeps desktop-file-validate xmllint file gzip; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (tools/install-packages.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  fail "cpack could not build the package"
  exit 1
fi
deb="$work/out/velmora_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/out"; fail "no package $deb"; exit 1; }

# The package's fields.
dpkg-deb --info "$deb" >"$work/info"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = velmora ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[[ "$(field Maintainer)" =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
[ -n "$(field Section)" ] || fail "no Section"
grep -q '^ Description: [a-z].\+' "$work/info" || fail "no one-line description"
[ "$(field Description | wc -l)" -ge 3 ] || fail "no long description"
depends=$(field Depends)
# The libraries the binary links, as dpkg-shlibdeps found them, and the faces of the displays.
for dep in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 \
           fonts-liberation2 fonts-dejavu-core; do
  [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends lacks $dep: $depends"
done

# The files, in their usual places.
dpkg-deb --contents "$deb" | awk '{print $NF}' >"$work/contents"
expected=(./usr/bin/velmora ./usr/share/applications/velmora.desktop ./usr/share/mime/packages/velmora.xml
          ./usr/share/icons/hicolor/scalable/apps/velmora.svg ./usr/share/man/man1/velmora.1.gz
          ./usr/share/doc/velmora/README.md)
for size in $icon_sizes; do expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/velmora.png"); done
for path in "${expected[@]}"; do
  grep -qx -- "$path" "$work/contents" || fail "the package lacks $path"
done
if grep -v '^\./usr/\(bin\|share\)\(/\|$\)\|^\./$\|^\./usr/$' "$work/contents"; then
  fail "files outside /usr/bin and /usr/share (listed above)"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"

# The menu entry, and the file types it opens.
desktop="$root/usr/share/applications/velmora.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects velmora.desktop"
grep -qx 'Exec=velmora %f' "$desktop" || fail "the menu entry does not start velmora with the file"
grep -qx 'Icon=velmora' "$desktop" || fail "the menu entry does not name the icon"
mime="$root/usr/share/mime/packages/velmora.xml"
xmllint --noout "$mime" || fail "xmllint rejects velmora.xml"
types=$(xmllint --xpath '//*[local-name()="mime-type"]/@type' "$mime" | sed 's/ *type="\([^"]*\)"/\1\n/g' | sed '/^$/d')
[ "$(echo "$types" | wc -l)" -eq 4 ] || fail "velmora.xml declares: $types"
for type in $types; do
  grep -q "^MimeType=.*$type;" "$desktop" || fail "the menu entry does not open $type"
done
if command -v update-mime-database >/dev/null; then
  mkdir -p "$work/mime/packages"
  cp "$mime" "$work/mime/packages/"
  XDG_DATA_HOME="$work" update-mime-database "$work/mime" 2>"$work/mime.log" || fail "update-mime-database fails"
  [ -s "$work/mime.log" ] && { cat "$work/mime.log"; fail "update-mime-database warns"; }
  for glob in 'x-velmora-e00:\*\.e\[0-9\]\[0-9\]' 'x-velmora-marks:\*\.m\[0-9\]\[0-9\]' \
              'x-velmora-edf:\*\.edf' 'x-velmora-bdf:\*\.bdf'; do
    grep -q "application/$glob\$" "$work/mime/globs2" || fail "no file type for $glob"
  done
fi

# The icons.
xmllint --noout "$root/usr/share/icons/hicolor/scalable/apps/velmora.svg" || fail "the SVG icon is not XML"
for size in $icon_sizes; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/velmora.png"
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
done

# The program says its version without a display.
program="$root/usr/bin/velmora"
said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version) || fail "--version fails"
[ "$said" = "velmora $version" ] || fail "--version says '$said'"

# The manual page lists every option --help shows.
gzip -dc "$root/usr/share/man/man1/velmora.1.gz" >"$work/velmora.1" || fail "the manual page is not gzip"
head -1 "$work/velmora.1" | grep -q '^\.TH VELMORA 1 ' || fail "the manual page has no title line"
options=$(env -u DISPLAY "$program" --help | grep -o -- '--[a-z-]*' | sort -u)
[ -n "$options" ] || fail "--help shows no option"
for option in $options; do
  grep -qF -- "${option//-/\\-}" "$work/velmora.1" || fail "the manual page lacks $option"
done

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "velmora_${version}: $(wc -l <"$work/contents") entries, depends on $depends"
