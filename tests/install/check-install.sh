#!/usr/bin/env bash
# Installs the build folder into a scratch DESTDIR and checks what landed
# there: the programs and their manual pages (English and Czech, every
# option in both), the menu entries, the software-centre metadata and every
# icon at every size.
#   check-install.sh BUILD_DIR "48;128;256" VERSION
set -euo pipefail
build=$1
IFS="; " read -r -a sizes <<<"$2"
version=$3
programs=(duoscope ovtone30 ovtone4)
prefix=/usr

dest=$(mktemp -d "${TMPDIR:-/tmp}/soundlab-install.XXXXXX")
trap 'rm -rf "$dest"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >/dev/null

# Nothing outside the prefix.
outside=$(find "$dest" -mindepth 1 \( -type f -o -type l \) -not -path "$dest$prefix/*")
[ -z "$outside" ] || fail "installed outside $prefix: $outside"
root=$dest$prefix

# The programs, and nothing else, in bin/.
found=$(cd "$root/bin" && ls | sort | tr '\n' ' ')
[ "$found" = "duoscope ovtone30 ovtone4 " ] || fail "bin/ holds: $found"
for p in "${programs[@]}"; do
    [ -x "$root/bin/$p" ] || fail "$p is not executable"
    [ "$(head -c 4 "$root/bin/$p" | od -An -c | tr -d ' ')" = '177ELF' ] || fail "$p is not ELF"
    # The English and the Czech manual page, each listing every option that
    # --help lists.
    options=$(QT_QPA_PLATFORM=offscreen "$root/bin/$p" --help 2>/dev/null | grep -oE -- '--[a-z][a-z-]*' | sort -u)
    [ -n "$options" ] || fail "$p --help lists no options"
    for section in man1 cs/man1; do
        page=$root/share/man/$section/$p.1.gz
        if ! gzip -t "$page" 2>/dev/null; then
            fail "no manual page $section/$p.1.gz"
            continue
        fi
        text=$(gzip -dc "$page")
        grep -q "^\.TH ${p^^} 1 \".*\" \"soundlab $version\" " <<<"$text" ||
            fail "$section/$p.1.gz is not the manual page of $p $version"
        for option in $options; do
            grep -qF -- "${option//-/\\-}" <<<"$text" || fail "$section/$p.1.gz does not list $option"
        done
    done
done

# Reads a key of a desktop entry's [Desktop Entry] group.
entry_key() {
    sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$2=//p}" "$1"
}

# PNG width and height from the IHDR chunk.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}

entries=("$root"/share/applications/*.desktop)
[ ${#entries[@]} -eq ${#programs[@]} ] || fail "${#entries[@]} desktop entries"
for entry in "${entries[@]}"; do
    name=$(basename "$entry" .desktop)
    # Clean: no error, warning or hint (a second main category is one).
    report=$(desktop-file-validate "$entry" 2>&1) || fail "$name: desktop-file-validate failed"
    [ -z "$report" ] || fail "$name: $report"

    exec_line=$(entry_key "$entry" Exec)
    [ -x "$root/bin/${exec_line%% *}" ] || fail "$name: Exec=$exec_line is not an installed program"
    categories=$(entry_key "$entry" Categories)
    # One main category, Education: the programs are made for a school.
    [[ $categories == Education\;Physics\;* ]] || fail "$name: Categories=$categories"
    for key in Name 'Name\[cs\]' Comment 'Comment\[cs\]' Keywords 'Keywords\[cs\]'; do
        [ -n "$(entry_key "$entry" "$key")" ] || fail "$name: no $key"
    done

    icon=$(entry_key "$entry" Icon)
    svg=$root/share/icons/hicolor/scalable/apps/$icon.svg
    [ -f "$svg" ] || fail "$name: no scalable icon $icon.svg"
    for s in "${sizes[@]}"; do
        png=$root/share/icons/hicolor/${s}x${s}/apps/$icon.png
        if [ ! -f "$png" ]; then
            fail "$name: no ${s}x${s} icon"
        elif [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" != 89504e470d0a1a0a ]; then
            fail "$name: ${s}x${s} icon is not a PNG"
        elif [ "$(png_size "$png")" != "${s}x${s}" ]; then
            fail "$name: ${s}x${s} icon is $(png_size "$png")"
        fi
    done

    metainfo=$root/share/metainfo/$name.metainfo.xml
    if [ ! -f "$metainfo" ]; then
        fail "$name: no metainfo"
        continue
    fi
    appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null ||
        fail "$name: $(appstreamcli validate --no-net --pedantic "$metainfo")"
    grep -q "<launchable type=\"desktop-id\">$name.desktop</launchable>" "$metainfo" ||
        fail "$name: metainfo does not launch $name.desktop"
    grep -q "<summary xml:lang=\"cs\">" "$metainfo" || fail "$name: no Czech summary"
    grep -q "<p xml:lang=\"cs\">" "$metainfo" || fail "$name: no Czech description"
done
# Across files: every metainfo's desktop entry exists.
appstreamcli validate-tree --no-net --pedantic "$dest" >/dev/null ||
    fail "$(appstreamcli validate-tree --no-net --pedantic "$dest")"

[ "$failures" -eq 0 ] || exit 1
echo "installed tree OK: ${#programs[@]} programs, ${#entries[@]} entries, icons at ${sizes[*]} and scalable"
