#!/usr/bin/env bash
# Fails unless every shipped translation of the window is complete and up to date. lupdate reads the
# window's sources into a copy of each translations/verdanis_LANG.ts, as the build's
# update_translations target does; the check then fails on
#   - a message lupdate marks unfinished: a new English text, or one never translated;
#   - a message lupdate marks vanished or obsolete: a text the sources no longer have;
#   - a finished message with an empty translation or plural form;
#   - any other difference between the copy and the committed file (a changed translator comment).
# scripts/update-translations.py brings the files up to date and carries translations by their text.
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
# The same options as cmake/Translations.cmake gives lupdate.
options=(-source-language en -locations none -I src)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
shopt -s nullglob
files=(translations/verdanis_*.ts)
if ((${#files[@]} == 0)); then
    echo "translations: no translations/verdanis_*.ts" >&2
    exit 1
fi
for ts in "${files[@]}"; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" -silent "${options[@]}" src/ui/*.cpp src/ui/*.h -ts "$copy"

    for kind in unfinished vanished obsolete; do
        count=$(grep -c "type=\"$kind\"" "$copy" || true)
        if ((count > 0)); then
            echo "translations: $ts: $count $kind message(s):" >&2
            # The source line of each such message, for the one who mends it.
            grep -B3 "type=\"$kind\"" "$copy" | grep -o '<source>.*' | sed 's/^/    /' >&2 || true
            failed=1
        fi
    done
    empty=$(grep -cE '<translation></translation>|<translation/>|<numerusform></numerusform>' "$copy" || true)
    if ((empty > 0)); then
        echo "translations: $ts: $empty empty translation(s)" >&2
        failed=1
    fi
    if ! diff -u "$ts" "$copy" >"$work/diff"; then
        echo "translations: $ts is not what lupdate makes of the sources:" >&2
        head -n 40 "$work/diff" >&2
        failed=1
    fi
done

if ((failed)); then
    echo "translations: run scripts/update-translations.py, translate what it reports, and commit" >&2
    exit 1
fi
echo "translations: ${#files[@]} languages, every message of the window translated"
