#!/usr/bin/env bash
# Holds the manual pages to the programs: every option that a page's
# SYNOPSIS or OPTIONS names is run, and does what the page says; the exit
# statuses the pages list are the ones the programs give.
#
# Usage: test_manual_options.sh BUILD_FOLDER
# Exits 0 when every check passed, 1 otherwise, 77 without mandoc.

set -u
build=$1
if ! command -v mandoc >/dev/null 2>&1; then
    echo "skipped: mandoc not installed"
    exit 77
fi
# shellcheck source=../realwindow/checks.sh
source "$(dirname "$0")/../realwindow/checks.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/numbrio-options.XXXXXX")
trap 'rm -rf "$work"' EXIT
report_program=$build/numbrio-report
numbrio=$build/numbrio

# A page as plain text, and one of its sections.
render() { mandoc -T ascii -O width=200 "$1" | sed 's/.\x08//g'; }
section() { awk -v name="$2" '/^[A-Z]/ { on = ($0 == name) } on && !/^[A-Z]/' <<<"$1"; }
version_of() { sed -n 's/.*"Numbrio \([^"]*\)".*/\1/p' "$1" | head -1; }

# The options a page's OPTIONS tags name, one variant a line ("--html file"
# and "--html=file" for "--html file, --html=file"): a tag word that starts
# with "-", and the lower-case word after it that stands for its argument.
page_options() {
    section "$1" OPTIONS | grep -E '^ {7}-' | while read -r -a words; do
        local index=0 variant=""
        while [ $index -lt ${#words[@]} ]; do
            local word=${words[index]%,}
            if [[ $word == -* ]]; then
                [ -n "$variant" ] && echo "$variant"
                variant=$word
            elif [ -n "$variant" ] && [[ $variant != *" "* ]] && [[ $word =~ ^[a-z]+$ ]]; then
                variant="$variant $word"
            else
                break
            fi
            [[ ${words[index]} == *, || $word == -* ]] || break
            index=$((index + 1))
        done
        [ -n "$variant" ] && echo "$variant"
    done
}

# Runs a program; sets $out, $err and $status.
run() {
    out=$("$@" 2>"$work/err" <"${STDIN:-/dev/null}")
    status=$?
    err=$(cat "$work/err")
}
said() { echo "  status $status, stdout '${out:0:200}', stderr '${err:0:200}'"; }

# Two runs in one report, as the program writes them.
report=$work/two.rpt
printf '%s\r\n' "22.12.2026      10:00:00" "Addition: 2 total, 1 correct." "Subtraction: 0 total, 0 correct." \
    "Multiplication: 0 total, 0 correct." "Division: 0 total, 0 correct." "" \
    "The following problems were missed:" "" "Answered 4 to 1 + 2 = 3" "" \
    "23.12.2026      11:00:00" "Addition: 4 total, 4 correct." "Subtraction: 0 total, 0 correct." \
    "Multiplication: 0 total, 0 correct." "Division: 0 total, 0 correct." "" >"$report"
cp "$report" "$work/-dashed.rpt"

# numbrio-report --------------------------------------------------------------
page_file=$build/packaging/numbrio-report.1
page=$(render "$page_file")
mapfile -t options < <(page_options "$page")
check "numbrio-report's page lists options" [ ${#options[@]} -gt 0 ]
listed=" ${options[*]} "
for word in $(section "$page" SYNOPSIS | grep -oE '(^|[ [|])-[-a-z=]+' | tr -d ' [|'); do
    check "numbrio-report's SYNOPSIS option $word is one of its OPTIONS" bash -c '[[ "$1" == *" $2"[\ =]* ]]' _ "$listed" "$word"
done
run "$report_program" --help
help=$out
for option in $(printf '%s\n' "${options[@]}" | sed 's/[ =].*//' | sort -u); do
    [ "$option" = -- ] && continue
    check "numbrio-report --help names $option, as the page does" grep -qF -- "$option" <<<"$help"
done

page_number=0
for variant in "${options[@]}"; do
    # The argument the page names, given a value of its kind.
    arguments=()
    read -r -a words <<<"$variant"
    option=${words[0]} placeholder=${words[1]:-}
    [[ $option == *=* ]] && placeholder=${option#*=} option=${option%%=*}=
    value=""
    case $placeholder in
    "") ;;
    file) page_number=$((page_number + 1)) value=$work/page-$page_number.html ;;
    n | number | count) value=3 ;;
    *) value=$placeholder ;;
    esac
    if [[ $option == *= ]]; then arguments=("$option$value")
    elif [ -n "$placeholder" ]; then arguments=("$option" "$value")
    else arguments=("$option"); fi
    case $option in
    --) run "$report_program" -- "$work/-dashed.rpt" ;;
    *) run "$report_program" "${arguments[@]}" "$report" ;;
    esac
    check "numbrio-report ${arguments[*]} is taken (no usage error)" \
        bash -c '[ "$1" != 2 ] && [[ "$2" != *usage:* ]]' _ "$status" "$err" || said
    case $option in
    --csv) check "--csv prints a row per run and kind" bash -c '[ "$1" = 0 ] && grep -q "^2,.*,2026-12-23,11:00:00,Addition,4,4,100$" <<<"$2"' _ "$status" "$out" ;;
    --html | --html=) check "${arguments[*]} writes the page and prints nothing" \
        bash -c '[ "$1" = 0 ] && [ -z "$2" ] && grep -q "<svg" "$3"' _ "$status" "$out" "$value" ;;
    --help) check "--help prints the usage and ends with 0" bash -c '[ "$1" = 0 ] && [[ "$2" == "usage: numbrio-report "* ]]' _ "$status" "$out" ;;
    --version) check "--version prints the page's version" [ "$out" = "numbrio-report $(version_of "$page_file")" ] ;;
    --) check "after --, a report whose name starts with - is read" bash -c '[ "$1" = 0 ] && grep -q "^23.12.2026 11:00:00" <<<"$2"' _ "$status" "$out" ;;
    esac
done

# --csv and --html together make both.
run "$report_program" --csv --html "$work/both.html" "$report"
check "--csv with --html prints the rows and writes the page" \
    bash -c '[ "$1" = 0 ] && grep -q "^1,.*,Addition,1,2,50$" <<<"$2" && grep -q "<svg" "$3"' _ "$status" "$out" "$work/both.html"
STDIN=$report run "$report_program" -
check "a report of - is standard input" bash -c '[ "$1" = 0 ] && grep -q "^22.12.2026 10:00:00" <<<"$2"' _ "$status" "$out" || said

exits=$(section "$page" "EXIT STATUS" | grep -oE '^ {7}[0-9]+' | tr -d ' ' | tr '\n' ' ')
check "numbrio-report's page lists the statuses 0, 1 and 2" [ "$exits" = "0 1 2 " ]
run "$report_program" "$report" "$work/missing.rpt"
check "status 1 for a report that cannot be read, the others shown all the same" \
    bash -c '[ "$1" = 1 ] && grep -q "^22.12.2026 10:00:00" <<<"$2" && [[ "$3" == *missing.rpt* ]]' _ "$status" "$out" "$err" || said
run "$report_program" --html "$work/no/such/folder/page.html" "$report"
check "status 1 for a page that cannot be written" [ "$status" = 1 ] || said
run "$report_program" --no-such-option "$report"
check "status 2 and a line of usage for a wrong command line" \
    bash -c '[ "$1" = 2 ] && [[ "$2" == "usage: numbrio-report "* ]]' _ "$status" "$err" || said

# numbrio ---------------------------------------------------------------------
page_file=$build/packaging/numbrio.6
page=$(render "$page_file")
mapfile -t options < <(page_options "$page")
check "numbrio's page lists --help and --version" [ "${options[*]}" = "--help --version" ]
run "$numbrio" --help
check "numbrio --help prints the usage and ends with 0" bash -c '[ "$1" = 0 ] && [[ "$2" == "usage: numbrio "* ]]' _ "$status" "$out"
run "$numbrio" --version
check "numbrio --version prints the page's version" [ "$out" = "numbrio $(version_of "$page_file")" ]
exits=$(section "$page" "EXIT STATUS" | grep -oE '^ {7}[0-9a-z]+' | tr -d ' ' | tr '\n' ' ')
check "numbrio's page lists the statuses 0, 1, 2 and the others" [ "$exits" = "0 1 2 other " ]
run env -u DISPLAY -u WAYLAND_DISPLAY "$numbrio"
check "without a display numbrio says so and ends with 1" \
    bash -c '[ "$1" = 1 ] && [[ "$2" == "numbrio: cannot open a display"* ]]' _ "$status" "$err" || said
run "$numbrio" --no-such-option
check "numbrio ends with 2 and a line of usage for a wrong command line" \
    bash -c '[ "$1" = 2 ] && [[ "$2" == "usage: numbrio "* ]]' _ "$status" "$err"

echo "$failures failed"
[ "$failures" -eq 0 ]
