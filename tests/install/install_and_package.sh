#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a player's
# machine would see it: the installed programs, moved elsewhere, find their
# content and play the demo scenario without writing into the install; the
# desktop entry, metainfo, MIME types and man pages pass their validators;
# the completion offers every command and option; the .deb carries the
# linked libraries as dependencies and exactly the installed files.
# Usage: install_and_package.sh <build-dir> <source-dir> <app-id> <desktop: ON|OFF>
set -u
build="$1" source="$2" app_id="$3" desktop="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
export XDG_DATA_HOME="$work/xdg" HOME="$work/home"

DESTDIR="$work/root" cmake --install "$build" --prefix /usr > "$work/install.log" \
  || { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
(cd "$work/root" && find . ! -type d | sed 's|^\./|/|' | sort) > "$work/installed.txt"

expected=(/usr/bin/mandibax-cli /usr/share/mandibax/loadlist.dat /usr/share/mandibax/duel.scn
          /usr/share/mandibax/hunter.ai /usr/share/mandibax/open.map /usr/share/mandibax/sources/hunter.zai
          /usr/share/man/man6/mandibax-cli.6.gz /usr/share/bash-completion/completions/mandibax-cli)
if [ "$desktop" = ON ]; then
  expected+=(/usr/bin/mandibax /usr/share/man/man6/mandibax.6.gz
             "/usr/share/applications/$app_id.desktop" "/usr/share/metainfo/$app_id.metainfo.xml"
             "/usr/share/mime/packages/$app_id.xml" /usr/share/mandibax/med_1.bmp)
  for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
  done
fi
for f in "${expected[@]}"; do
  grep -qx "$f" "$work/installed.txt" || fail "not installed: $f"
done
grep -q mandibax-content.txt "$work/installed.txt" && fail "the build's content list was installed"

# --- The installed programs, moved to another prefix ------------------------
mv "$work/root/usr" "$work/moved"
probe="$work/moved/share/mandibax/installed-probe.txt"
echo "from the install" > "$probe"
(cd "$work/moved" && find . -type f -exec md5sum {} + | sort) > "$work/before.txt"
cd "$work" || exit 1
"$work/moved/bin/mandibax-cli" --folder "$work/game" --seed 1 /S:duel.scn > out.txt 2> err.txt \
  || fail "installed mandibax-cli exited $?: $(cat err.txt)"
grep -q "1st Place" out.txt || fail "the installed mandibax-cli printed no results: $(head -5 out.txt)"
cmp -s "$probe" "$work/game/installed-probe.txt" || fail "the game folder was not filled from the install"
# The same run from the build gives the same summary: the same content.
"$build/mandibax-cli" --folder "$work/game-build" --seed 1 /S:duel.scn > build-out.txt 2>&1
cmp -s out.txt build-out.txt || fail "installed and built programs differ on the demo scenario"
if [ "$desktop" = ON ]; then
  QT_QPA_PLATFORM=offscreen "$work/moved/bin/mandibax" --folder "$work/game-desktop" --seed 1 \
    /S:duel.scn /B:duel.txt > desktop.log 2>&1 || fail "installed mandibax exited $?: $(cat desktop.log)"
  grep -q "1st Place" "$work/game-desktop/duel.txt" 2>/dev/null || fail "the installed mandibax saved no summary"
fi
(cd "$work/moved" && find . -type f -exec md5sum {} + | sort) > "$work/after.txt"
cmp -s "$work/before.txt" "$work/after.txt" || fail "the install tree changed: $(diff "$work/before.txt" "$work/after.txt")"
# A program without its content says so instead of starting on an empty folder.
mkdir -p "$work/lonely/bin" && cp "$work/moved/bin/mandibax-cli" "$work/lonely/bin/"
"$work/lonely/bin/mandibax-cli" --folder "$work/game-lonely" settings > out.txt 2> err.txt; status=$?
[ "$status" -eq 1 ] || fail "a program without content exited $status"
grep -q "share/mandibax is missing" err.txt || fail "a program without content said: $(cat err.txt)"

# --- Desktop integration files pass their validators -------------------------
if [ "$desktop" = ON ]; then
  desktop-file-validate "$work/moved/share/applications/$app_id.desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net "$work/moved/share/metainfo/$app_id.metainfo.xml" > as.txt 2>&1 \
    || fail "appstreamcli validate: $(cat as.txt)"
  # The MIME database built from the package file knows both types, and the
  # program file's marker line outranks the other ".ai" format.
  # (A copy: the package leaves building the database to the system.)
  cp -r "$work/moved/share/mime" "$work/mime"
  update-mime-database "$work/mime" > mime.log 2>&1 || fail "update-mime-database: $(cat mime.log)"
  grep -q "application/x-mandibax-program:\*\.ai" "$work/mime/globs2" || fail "no *.ai glob"
  grep -q "application/x-mandibax-recording:\*\.rec" "$work/mime/globs2" || fail "no *.rec glob"
  grep -aq "^\[60:application/x-mandibax-program\]" "$work/mime/magic" || fail "no magic for program files"
  grep -aq "<v4ai>" "$work/mime/magic" || fail "the magic lacks the program file's marker"
  for type in application/x-mandibax-program application/x-mandibax-recording; do
    grep -q "MimeType=.*$type;" "$work/moved/share/applications/$app_id.desktop" || fail "desktop entry lacks $type"
  done
fi

# --- Man pages: groff renders them without a warning, and they name every
# command and option that --help lists -------------------------------------
for page in "$work"/moved/share/man/man6/*.6.gz; do
  zcat "$page" | groff -man -ww -z 2> groff.txt || fail "groff failed on $page"
  [ ! -s groff.txt ] || fail "groff warns on $(basename "$page"): $(cat groff.txt)"
done
zcat "$work/moved/share/man/man6/mandibax-cli.6.gz" | groff -man -Tascii -P-cbou > man-cli.txt 2>/dev/null
"$build/mandibax-cli" --help > help.txt
commands=$(sed -n 's/^  mandibax-cli \([^ ]*\).*/\1/p' help.txt | sed 's/^\(\/S:\).*/\1/')
options=$(grep -o -- '--[a-z-]*' help.txt | sort -u)
[ -n "$commands" ] && [ -n "$options" ] || fail "nothing read from --help"
for word in $commands $options; do
  grep -qF -- "$word" man-cli.txt || fail "mandibax-cli(6) does not mention $word"
done
for status in 0 1 2; do
  grep -qE "^ {4,}$status( |\$)" man-cli.txt || fail "mandibax-cli(6) lists no exit status $status"
done
if [ "$desktop" = ON ]; then
  zcat "$work/moved/share/man/man6/mandibax.6.gz" | groff -man -Tascii -P-cbou > man-desktop.txt 2>/dev/null
  QT_QPA_PLATFORM=offscreen "$build/mandibax" --help > usage.txt 2>&1
  grep -oE -- '--[a-z-]+|/[SBME?]:?|FILE\.[a-z]+' usage.txt | sort -u > words.txt
  [ "$(wc -l < words.txt)" -ge 8 ] || fail "too little read from mandibax --help: $(cat usage.txt)"
  while read -r word; do
    grep -qiF -- "$word" man-desktop.txt || fail "mandibax(6) does not mention $word"
  done < words.txt
fi

# --- Bash completion offers every command and every option -------------------
cat > complete.sh <<'SCRIPT'
# The replies of the installed completion for the command line "$2" (cursor at its end).
source "$1"
COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'
COMP_LINE=$2
COMP_POINT=${#2}
_mandibax_cli
printf '%s\n' "${COMPREPLY[@]}"
SCRIPT
complete_words() {
  bash complete.sh "$work/moved/share/bash-completion/completions/mandibax-cli" "$1" 2>&1
}
for c in $commands; do
  complete_words "mandibax-cli " | grep -qxF -- "$c" || fail "completion does not offer the command $c"
done
for o in $(sed -n '/^Options/,/^Commands/p' help.txt | grep -o -- '--[a-z-]*'); do
  complete_words "mandibax-cli -" | grep -qxF -- "$o" || fail "completion does not offer $o"
done
while read -r c rest; do
  for o in $(grep -o -- '--[a-z-]*' <<<"$rest"); do
    complete_words "mandibax-cli $c -" | grep -qxF -- "$o" || fail "completion of $c does not offer $o"
  done
done < <(sed -n 's/^  mandibax-cli //p' help.txt)
mkdir -p "$work/game/Bots" && : > "$work/game/Bots.AI"
complete_words "mandibax-cli --folder $work/game battle hu" | grep -qx "hunter.ai" \
  || fail "completion of a battle program: $(complete_words "mandibax-cli --folder $work/game battle hu")"
complete_words "mandibax-cli --folder $work/game battle b" | grep -qx "Bots.AI" \
  || fail "completion of a program named in capitals"
complete_words "mandibax-cli --folder $work/game /S:du" | grep -qx "duel.scn" \
  || fail "completion of a scenario: $(complete_words "mandibax-cli --folder $work/game /S:du")"

# --- The Debian package --------------------------------------------------------
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" > cpack.log 2>&1; then
  cat cpack.log
  fail "cpack -G DEB"
else
  deb=$(ls "$work"/package/mandibax_*.deb)
  dpkg-deb -I "$deb" > info.txt || fail "dpkg-deb -I"
  cat info.txt
  depends=$(sed -n 's/^ Depends: //p' info.txt)
  for lib in libc6 libstdc++6; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
  done
  if [ "$desktop" = ON ]; then
    for lib in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-liberation timgm6mb-soundfont libsdl2-mixer; do
      grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
    done
  fi
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort > packaged.txt
  diff "$work/installed.txt" packaged.txt > files.diff || fail "the package's files differ from the install: $(cat files.diff)"
fi

[ "$failures" -eq 0 ] || exit 1
echo "install and package: all checks passed"
