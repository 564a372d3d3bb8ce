#!/usr/bin/env bash
# The kav program itself, as a script runs it: a text file named .png beside a good picture
# under `kav bench --jobs 2` is refused with status 1 and its message (never an abort at exit),
# no command loads Qt, whatever the picture, and only the newer formats' techniques load their
# coders' module (and the libraries behind it), found beside the program.
#   whole_program_test.sh KAV SAMPLE.bmp
set -u
kav=$1 sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'hello\n' >"$work/texte.png"
"$kav" convert "$sample" "$work/good.png" || fail "convert to PNG"
"$kav" bench "$work/texte.png" "$work/good.png" --jobs 2 --techniques pkav,png --format csv \
    >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "kav bench of a text file named .png: status $status"
grep -q "Le fichier « $work/texte.png » n'est pas une image d'un format connu" "$work/err" ||
    fail "the refusal is not said: $(cat "$work/err")"
grep -q "good.png" "$work/out" || fail "the good picture was not benched"
for command in "info $work/good.png" "convert $work/good.png $work/x.pkav" \
               "compare $sample $work/good.png --metrics"; do
    # shellcheck disable=SC2086
    LD_DEBUG=libs "$kav" $command >/dev/null 2>"$work/loaded" || fail "kav $command"
    if grep -q 'libQt' "$work/loaded"; then fail "kav $command loads Qt"; fi
    if grep -qE 'kav-modern-coders|libjxl|libavif|libopenjp2' "$work/loaded"; then
        fail "kav $command loads the newer formats' coders"
    fi
done
LD_DEBUG=libs "$kav" bench "$sample" --techniques jpeg2000,avif,jxl,jxl-lossless --quality 50 \
    --format csv >"$work/modern" 2>"$work/loaded" || fail "kav bench of the newer formats"
grep -q 'kav-modern-coders' "$work/loaded" || fail "kav bench did not load the coders' module"
[ "$(grep -c ',false,$\|,true,$' "$work/modern")" -eq 4 ] ||
    fail "a newer format's row failed: $(cat "$work/modern")"
