#!/bin/sh
# The launcher of the Quillmoor menu shell.
#
#   qmoor.bat [/m menufile] [/c configfile] [/edit]
#
# Runs the shell (quilmoor beside this script, else the one on PATH) with the
# arguments, in a loop. The shell inherits the write end of a pipe, named to
# it in QUILLMOOR_LAUNCHER_FD; when it ends with exit code 0 it has written
# the chosen option's commands to its temporary batch file (mnutemp.bat
# unless autotempbat names another), and it writes the same bytes into the
# pipe. Those bytes, and nothing else, are what runs: not a file found in
# the folder, which another session may have written over or an old round
# left behind. Nothing written means nothing to run, and the launcher ends
# with the shell's status; so it does for --help, --version, --check and a
# usage error, and for any exit code but 0.
#
# The lines (one after each CR LF) run up to the first line that calls this
# launcher again; control passes to that line as a DOS batch file passes it
# to another: the lines after it never run, and the shell starts again with
# its words as the arguments. Lines without such a line run whole and the
# launcher ends with their status. One launcher and at most one shell at
# any time; a round starts no process but the shell and a subshell of the
# launcher for the commands, in which the launcher's own variables and
# functions are unset, as if sh had started afresh (only $0 names the
# launcher, and $$ is its process).
#
# Ctrl-C and Ctrl-\ stop the commands, not the launcher: the launcher traps
# them (a trapped signal is reset to its default action in a subshell and in
# children, an ignored one would not be). When the commands fail and
# standard input is a terminal, their status is shown on a line of its own
# until Enter is pressed.
#
# Nothing a login environment sets changes how the launcher itself works:
# IFS is set here, CDPATH never moves a cd of its own, and sh reads no ENV
# file for a script or a subshell.

IFS=' 	
'
nl='
'
cr=$(printf '\r')
# Only the shell this launcher starts is told where to write.
unset QUILLMOOR_LAUNCHER_FD
# The shell's output goes through a copy of standard output: a closed one
# becomes /dev/null, and the shell then draws on /dev/tty as it would.
{ true 8>&1; } 2>/dev/null || exec >/dev/null

self=${0##*/}
case $0 in
  */*) here=${0%/*} ;;
  *) here=. ;;
esac
if [ -x "$here/quilmoor" ] && [ ! -d "$here/quilmoor" ]; then
  shell=$(unset CDPATH; cd -P -- "$here" >/dev/null && pwd)/quilmoor
else
  shell=quilmoor
fi

# lower TEXT: sets "lowered" to TEXT with its ASCII capitals made small.
lower() {
  lower_rest=$1 lowered=''
  while [ -n "$lower_rest" ]; do
    lower_char=${lower_rest%"${lower_rest#?}"}
    lower_rest=${lower_rest#?}
    case $lower_char in
      [A-M]) case $lower_char in
          A) lower_char=a ;; B) lower_char=b ;; C) lower_char=c ;; D) lower_char=d ;;
          E) lower_char=e ;; F) lower_char=f ;; G) lower_char=g ;; H) lower_char=h ;;
          I) lower_char=i ;; J) lower_char=j ;; K) lower_char=k ;; L) lower_char=l ;;
          M) lower_char=m ;;
        esac ;;
      [N-Z]) case $lower_char in
          N) lower_char=n ;; O) lower_char=o ;; P) lower_char=p ;; Q) lower_char=q ;;
          R) lower_char=r ;; S) lower_char=s ;; T) lower_char=t ;; U) lower_char=u ;;
          V) lower_char=v ;; W) lower_char=w ;; X) lower_char=x ;; Y) lower_char=y ;;
          Z) lower_char=z ;;
        esac ;;
    esac
    lowered=$lowered$lower_char
  done
}

lower "$self"
name=$lowered
name_stem=${name%.bat}

# callsself LINE: the first word of LINE, without directory or drive, names
# this launcher (with or without its .bat ending, as a DOS command line may).
callsself() {
  word=${1#"${1%%[! 	]*}"}
  word=${word%%[ 	]*}
  word=${word##*[/\\]}
  word=${word#?:}
  # Only a word as long as one of the two names can be one.
  case ${#word} in
    "${#name}" | "${#name_stem}") ;;
    *) return 1 ;;
  esac
  lower "$word"
  [ "$lowered" = "$name" ] || [ "$lowered" = "$name_stem" ]
}

# What the commands' subshell unsets before they run: everything of the
# launcher's own.
own='unset -v nl cr self here shell name name_stem word lowered lower_rest lower_char
unset -v told status commands next found line rest char quote inword own
unset -f lower callsself
set --
'

trap : INT QUIT

while :; do
  # The shell writes its batch into the pipe of the command substitution,
  # on descriptor 9; its standard output stays the launcher's (kept on 8
  # for the call only).
  { told=$(QUILLMOOR_LAUNCHER_FD=9 "$shell" "$@" 9>&1 1>&8 8>&-); } 8>&1
  status=$?
  if [ "$status" -ne 0 ] || [ -z "$told" ]; then
    exit "$status"
  fi

  # The lines, carriage returns dropped, up to the first launcher line.
  commands='' next='' found=''
  told=$told$nl
  while [ -n "$told" ]; do
    line=${told%%"$nl"*}
    told=${told#*"$nl"}
    while :; do
      case $line in
        *"$cr"*) line=${line%%"$cr"*}${line#*"$cr"} ;;
        *) break ;;
      esac
    done
    if callsself "$line"; then
      found=1 next=$line
      break
    fi
    commands=$commands$line$nl
  done
  told=''

  status=0
  case $commands in
    *[![:space:]]*) (eval "$own$commands"); status=$? ;;
  esac
  if [ -z "$found" ]; then
    exit "$status"
  fi
  if [ "$status" -ne 0 ] && [ -t 0 ]; then
    # On a line of its own, whatever the commands (or a ^C) left on theirs.
    printf '\nCommand failed (status %d). Press Enter to return to the menus.' "$status" >&2
    read -r _ || :
  fi

  # The launcher line's words after the first are the next round's
  # arguments, never expanded. A DOS command tail is split on blanks (the
  # shell joins it again); options, which begin with "-", keep names with
  # blanks through sh's quoting: '...', "..." and backslashes quote.
  set -f
  # shellcheck disable=SC2086
  set -- $next
  set +f
  shift
  case ${1-} in
    -*)
      rest=${next#"${next%%[! 	]*}"}
      rest=${rest#"${rest%%[ 	]*}"}
      set --
      word='' inword='' quote=''
      while [ -n "$rest" ]; do
        char=${rest%"${rest#?}"}
        rest=${rest#?}
        case $quote$char in
          "''") quote='' ;;
          "'"?) word=$word$char ;;
          '""') quote='' ;;
          \"\\)
            case $rest in
              [\$\`\"\\]*) word=$word${rest%"${rest#?}"}; rest=${rest#?} ;;
              *) word=$word$char ;;
            esac ;;
          '"'?) word=$word$char ;;
          "'" | '"') quote=$char inword=1 ;;
          \\) word=$word${rest%"${rest#?}"}; rest=${rest#?}; inword=1 ;;
          ' ' | '	')
            if [ -n "$inword" ]; then
              set -- "$@" "$word"
              word='' inword=''
            fi ;;
          *) word=$word$char inword=1 ;;
        esac
      done
      if [ -n "$inword" ]; then set -- "$@" "$word"; fi ;;
  esac
done
