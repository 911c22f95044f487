#!/usr/bin/env bash
# Holds the manual pages to the programs: every option that a page's
# SYNOPSIS or OPTIONS names is run, and does what the page says; the exit
# statuses the pages list are the ones the programs give.
#
# Usage: test_manual_options.sh BUILD_FOLDER
# Exits 0 when every check passed, 1 otherwise, 77 without mandoc.
#
# The checks' conditions are bash -c scripts that take what they look at as
# arguments, so their $1, $2 ... are meant to stay unexpanded here.
# shellcheck disable=SC2016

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
# with "-", and the lower-case word after it that stands for its argument
# ("name=report" for two parts).
page_options() {
    section "$1" OPTIONS | grep -E '^ {7}-' | while read -r -a words; do
        local index=0 variant=""
        while [ $index -lt ${#words[@]} ]; do
            local word=${words[index]%,}
            if [[ $word == -* ]]; then
                [ -n "$variant" ] && echo "$variant"
                variant=$word
            elif [ -n "$variant" ] && [[ $variant != *" "* ]] && [[ $word =~ ^[a-z]+(=[a-z]+)?$ ]]; then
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
# A check's condition that shows what the program did when it does not hold.
shows() { "$@" && return 0; said; return 1; }

# Two runs in one report, as the program writes them: the pupil "two".
report=$work/two.rpt
printf '%s\r\n' "22.12.2026      10:00:00" "Addition: 2 total, 1 correct." "Subtraction: 0 total, 0 correct." \
    "Multiplication: 0 total, 0 correct." "Division: 0 total, 0 correct." "" \
    "The following problems were missed:" "" "Answered 4 to 1 + 2 = 3" "" \
    "23.12.2026      11:00:00" "Addition: 4 total, 4 correct." "Subtraction: 0 total, 0 correct." \
    "Multiplication: 0 total, 0 correct." "Division: 0 total, 0 correct." "" >"$report"
cp "$report" "$work/-dashed.rpt"
cp "$report" "$work/kept.rpt"
rows=$(
    echo "pupil,run,file,date,time,kind,right,total,percent"
    for run_row in "1,$report,2026-12-22,10:00:00 1,2,50" "2,$report,2026-12-23,11:00:00 4,4,100"; do
        read -r front addition <<<"$run_row"
        printf 'two,%s,%s\n' "$front" "Addition,$addition" "$front" "Subtraction,0,0," \
            "$front" "Multiplication,0,0," "$front" "Division,0,0,"
    done
)
# --open's browser: notes the page it was given.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
cache_page=$work/cache/numbrio/progress.html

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
    date) [[ $option == --since* ]] && value=23.12.2026 || value=2026-12-22 ;;
    name=report) value=anna=$report ;;
    n | number | count) value=3 ;;
    *) value=$placeholder ;;
    esac
    if [[ $option == *= ]]; then arguments=("$option$value")
    elif [ -n "$placeholder" ]; then arguments=("$option" "$value")
    else arguments=("$option"); fi
    rm -f "$work/opened"
    case $option in
    --) run "$report_program" -- "$work/-dashed.rpt" ;;
    --pupil | --pupil=) run "$report_program" "${arguments[@]}" ;;
    --open) run env PATH="$work/bin:$PATH" XDG_CACHE_HOME="$work/cache" "$report_program" --open "$report" ;;
    *) run "$report_program" "${arguments[@]}" "$report" ;;
    esac
    check "numbrio-report ${arguments[*]} is taken (no usage error)" \
        shows bash -c '[ "$1" != 2 ] && [[ "$2" != *usage:* ]]' _ "$status" "$err"
    case $option in
    --csv) check "--csv prints a heading and a row per pupil, run and kind" shows [ "$status:$out" = "0:$rows" ] ;;
    --html | --html=) check "${arguments[*]} writes the page and prints nothing" \
        shows bash -c '[ "$1" = 0 ] && [ -z "$2" ] && grep -q "<svg" "$3"' _ "$status" "$out" "$value" ;;
    --open) check "--open writes the page to XDG_CACHE_HOME, hands it to xdg-open and prints nothing" \
        shows bash -c '[ "$1" = 0 ] && [ -z "$2" ] && grep -q "<svg" "$3" && [ "$(cat "$4")" = "$3" ]' \
        _ "$status" "$out" "$cache_page" "$work/opened" ;;
    --pupil | --pupil=) check "${arguments[*]} reads the report as anna's" \
        shows bash -c '[ "$1" = 0 ] && [ "$(sed -n "1p;3p" <<<"$2")" = "anna
  read from $3" ] && grep -q "^  2 runs, 6 problems from 22.12.2026 to 23.12.2026;" <<<"$2"' \
        _ "$status" "$out" "$report" ;;
    --since | --since=) check "${arguments[*]} leaves out the runs before that day" \
        shows bash -c '[ "$1" = 0 ] && grep -q "^  1 run, 4 problems on 23.12.2026;" <<<"$2"' _ "$status" "$out" ;;
    --until | --until=) check "${arguments[*]} leaves out the runs after that day" \
        shows bash -c '[ "$1" = 0 ] && grep -q "^  1 run, 2 problems on 22.12.2026;" <<<"$2"' _ "$status" "$out" ;;
    --help) check "--help prints the usage and ends with 0" bash -c '[ "$1" = 0 ] && [[ "$2" == "usage: numbrio-report "* ]]' _ "$status" "$out" ;;
    --version) check "--version prints the page's version" [ "$out" = "numbrio-report $(version_of "$page_file")" ] ;;
    --) check "after --, a report whose name starts with - is read, as the pupil -dashed" \
        shows bash -c '[ "$1" = 0 ] && [ "$(head -1 <<<"$2")" = -dashed ] && grep -q "^  2 runs" <<<"$2"' _ "$status" "$out" ;;
    *) check "the page's option ${arguments[*]} has its effect checked here" false ;;
    esac
done

# --csv with a page makes both.
for written in "$work/both.html" "$cache_page"; do
    [ "$written" = "$cache_page" ] && page_arguments=(--open) || page_arguments=(--html "$written")
    run env PATH="$work/bin:$PATH" XDG_CACHE_HOME="$work/cache" "$report_program" --csv "${page_arguments[@]}" "$report"
    check "--csv with ${page_arguments[0]} prints the rows and writes the page" \
        shows bash -c '[ "$1:$2" = "0:$3" ] && grep -q "<svg" "$4"' _ "$status" "$out" "$rows" "$written"
    rm -f "$written"
done
# Standard input, from a file and from a pipe.
STDIN=$report run "$report_program" -
from_file=$out:$status
# shellcheck disable=SC2002 # the pipe is what is tried
from_pipe=$(cat "$report" | "$report_program" - 2>"$work/err"; echo ":${PIPESTATUS[1]}")
for read_out in "a file:$from_file" "a pipe:$from_pipe"; do
    out=${read_out#*:} status=${out##*:} out=${out%:*} err=""
    check "a report of - is standard input (${read_out%%:*}), the pupil \"standard input\"" \
        shows bash -c '[ "$1" = 0 ] && [ "$(head -1 <<<"$2")" = "standard input" ] && grep -q "^  2 runs" <<<"$2"' _ "$status" "$out"
done

exits=$(section "$page" "EXIT STATUS" | grep -oE '^ {7}[0-9]+' | tr -d ' ' | tr '\n' ' ')
check "numbrio-report's page lists the statuses 0, 1 and 2" [ "$exits" = "0 1 2 " ]
# Only regular files are read; the others are shown all the same.
mkdir "$work/folder"
mkfifo "$work/pipe"
for unread in "$work/missing.rpt" "$work/folder" "$work/pipe" /dev/zero; do
    run timeout 20 "$report_program" "$report" "$unread"
    check "status 1 for a report that cannot be read ($unread), the others shown all the same" \
        shows bash -c '[ "$1" = 1 ] && [ "$(head -1 <<<"$2")" = two ] && [[ "$3" == *"cannot read $4"* ]]' \
        _ "$status" "$out" "$err" "$unread"
done
# No runs to show: a line on stderr says why, and nothing else is shown.
: >"$work/empty.rpt"
while IFS='|' read -r why arguments_line; do
    read -r -a arguments <<<"${arguments_line//@/$work}"
    run "$report_program" "${arguments[@]}"
    check "status 1 and nothing shown when $why" \
        shows bash -c '[ "$1" = 1 ] && [ -z "$2" ] && [[ "$3" == *"numbrio-report: no runs to show"* ]]' _ "$status" "$out" "$err"
done <<'CASES'
no report could be read|@/missing.rpt
the report holds no run|@/empty.rpt
no run lies in the days asked for|--since 24.12.2026 @/two.rpt
no run lies in the days asked for, as a page|--until 2026-12-21 --html @/late.html @/two.rpt
CASES
run "$report_program" --html "$work/no/such/folder/page.html" "$report"
check "status 1 for a page that cannot be written" shows [ "$status" = 1 ]
# An output that is a report read is refused before anything is written:
# the same file, a link to it, standard output opened on it, --open's page.
ln -s "$report" "$work/link.html"
mkdir -p "$(dirname "$cache_page")"
cp "$report" "$cache_page"
for refused in "--html $report" "--html=$work/link.html" "--csv >>" "text 1<>" "--open"; do
    read_report=$report given=()
    case $refused in
    *">>")
        # shellcheck disable=SC2094 # the refusal of this is what is tried
        "$report_program" --csv "$report" 2>"$work/err" >>"$report"
        status=$? out="" err=$(cat "$work/err") ;;
    *"<>")
        "$report_program" "$report" 2>"$work/err" 1<>"$report"
        status=$? out="" err=$(cat "$work/err") ;;
    --open)
        read_report=$cache_page
        run env PATH="$work/bin:$PATH" XDG_CACHE_HOME="$work/cache" "$report_program" --open "$cache_page" ;;
    *)
        read -r -a given <<<"$refused"
        run "$report_program" "${given[@]}" "$report" ;;
    esac
    check "status 2 for '$refused' over a report, which is left as it was" \
        shows bash -c '[ "$1" = 2 ] && [[ "$2" == *"never written over"* ]] && cmp -s "$3" "$4"' \
        _ "$status" "$err" "$read_report" "$work/kept.rpt"
done
for wrong in "--no-such-option @" "--since 31/12/2026 @" "--until=2026-13-01 @" "--since 2026-02-31 @" "--until 2026-1-2 @" "--pupil anna @" "--pupil =@" "@ --html"; do
    read -r -a given <<<"${wrong//@/$report}"
    run "$report_program" "${given[@]}"
    check "status 2 and the usage for the wrong command line '$wrong'" \
        shows bash -c '[ "$1" = 2 ] && [[ "$2" == *"usage: numbrio-report "* ]]' _ "$status" "$err"
done

# numbrio ---------------------------------------------------------------------
page_file=$build/packaging/numbrio.6
page=$(render "$page_file")
mapfile -t options < <(page_options "$page")
check "numbrio's page lists the practice's options, --help and --version" [ "${options[*]}" = \
    "--tables list --tables=list --factors range --factors=range --within bound --within=bound --families --no-families --review --no-review --help --version" ]
run "$numbrio" --help
help=$out
# Each practice option is taken: without a display the program gets as far
# as opening one.
for variant in "${options[@]}"; do
    read -r option placeholder <<<"$variant"
    [[ $option == *=* ]] && placeholder=${option#*=} option=${option%%=*}=
    case $placeholder in
    list) value=2,5,10 ;;
    range) value=1-12 ;;
    bound) value=10 ;;
    *) value="" ;;
    esac
    case $option in --help | --version) continue ;; esac
    if [[ $option == *= ]]; then arguments=("$option$value")
    elif [ -n "$placeholder" ]; then arguments=("$option" "$value")
    else arguments=("$option"); fi
    check "numbrio --help names ${option%=}, as the page does" grep -qF -- "${option%=}" <<<"$help"
    run env -u DISPLAY -u WAYLAND_DISPLAY "$numbrio" "${arguments[@]}"
    check "numbrio ${arguments[*]} is taken: without a display it says so and ends with 1" \
        shows bash -c '[ "$1" = 1 ] && [[ "$2" == "numbrio: cannot open a display"* ]]' _ "$status" "$err"
done
run "$numbrio" --tables 13 --within 10
check "numbrio --tables 13 ends with 2, a line that says which and why, and a line of usage" \
    shows bash -c '[ "$1" = 2 ] && [[ "$2" == "numbrio: --tables 13: the tables are numbers from 0 to 12"*$'"'"'\n'"'"'"usage: numbrio "* ]]' \
    _ "$status" "$err"
run "$numbrio" --help
check "numbrio --help prints the usage and ends with 0" bash -c '[ "$1" = 0 ] && [[ "$2" == "usage: numbrio "* ]]' _ "$status" "$out"
run "$numbrio" --version
check "numbrio --version prints the page's version" [ "$out" = "numbrio $(version_of "$page_file")" ]
exits=$(section "$page" "EXIT STATUS" | grep -oE '^ {7}[0-9a-z]+' | tr -d ' ' | tr '\n' ' ')
check "numbrio's page lists the statuses 0, 1, 2 and the others" [ "$exits" = "0 1 2 other " ]
run env -u DISPLAY -u WAYLAND_DISPLAY "$numbrio"
check "without a display numbrio says so and ends with 1" \
    shows bash -c '[ "$1" = 1 ] && [[ "$2" == "numbrio: cannot open a display"* ]]' _ "$status" "$err"
run "$numbrio" --no-such-option
check "numbrio ends with 2 and a line of usage for a wrong command line" \
    bash -c '[ "$1" = 2 ] && [[ "$2" == "usage: numbrio "* ]]' _ "$status" "$err"

echo "$failures failed"
[ "$failures" -eq 0 ]
