#!/bin/sh
# The launcher of the Quillmoor menu shell.
#
#   qmoor.bat [/m menufile] [/c configfile] [/edit]
#
# Runs the shell (quilmoor beside this script, else the one on PATH) with the
# arguments. When the shell ends with exit code 0 it has written the chosen
# option's commands to mnutemp.bat in the current directory, one line after
# each CR LF. When the file's last line calls this launcher again, the other
# lines run through sh and the shell starts again with that line's words as
# its arguments; otherwise all lines run and the launcher ends with their
# status. Any other exit code of the shell ends the launcher with that code.
# The rounds are a loop: one launcher and at most one shell at any time.

tempbat=mnutemp.bat
nl='
'

self=${0##*/}
case $0 in
  */*) here=${0%/*} ;;
  *) here=. ;;
esac
if [ -x "$here/quilmoor" ] && [ ! -d "$here/quilmoor" ]; then
  shell=$(cd -P -- "$here" && pwd)/quilmoor
else
  shell=quilmoor
fi

# lower TEXT: TEXT in small letters.
lower() {
  printf '%s' "$1" | tr '[:upper:]' '[:lower:]'
}

# callsself WORD: WORD, without directory or drive, names this launcher
# (with or without its .bat ending, as a DOS command line may).
callsself() {
  word=${1##*[/\\]}
  word=$(lower "${word#?:}")
  name=$(lower "$self")
  [ "$word" = "$name" ] || [ "$word" = "${name%.bat}" ]
}

while :; do
  "$shell" "$@"
  status=$?
  [ "$status" -eq 0 ] || exit "$status"
  if [ ! -f "$tempbat" ]; then
    printf '%s: %s not found\n' "$self" "$tempbat" >&2
    exit 1
  fi

  # The file's lines with their carriage returns dropped: "last" is the last
  # line that is not blank, "before" every line in front of it.
  text=$(tr -d '\r' < "$tempbat")
  before='' last='' pending=''
  while IFS= read -r line; do
    case $line in
      *[![:space:]]*)
        before=$before$pending$last
        pending='' last=$line$nl ;;
      *) pending=$pending$line$nl ;;
    esac
  done <<EOF
$text
EOF

  # The last line's words, split on blanks and never expanded.
  set -f
  # shellcheck disable=SC2086
  set -- $last
  set +f
  if [ $# -gt 0 ] && callsself "$1"; then
    shift
    case $before in
      *[![:space:]]*) sh -c "$before" "$tempbat" ;;
    esac
  else
    sh -c "$before$last" "$tempbat"
    exit
  fi
done
