#!/bin/sh
# The launcher of the Quillmoor menu shell.
#
#   qmoor.bat [/m menufile] [/c configfile] [/edit]
#
# Runs the shell (quilmoor beside this script, else the one on PATH) with the
# arguments. When the shell ends with exit code 0 it has written the chosen
# option's commands to mnutemp.bat in the current directory, one line after
# each CR LF. The lines run through sh up to the first line that calls this
# launcher again; control passes to that line as a DOS batch file passes it
# to another: the lines after it never run, and the shell starts again with
# its words as the arguments. A file without such a line runs whole and the
# launcher ends with its status. Any other exit code of the shell ends the
# launcher with that code. The rounds are a loop: one launcher and at most
# one shell at any time, and a round starts no process but sh for the
# commands and the shell itself (built-ins only below; rm only as the
# launcher ends).
#
# Ctrl-C and Ctrl-\ stop the commands, not the launcher: the launcher traps
# them (a trapped signal is reset to its default action in the children,
# an ignored one would not be). When the commands fail and standard input is
# a terminal, their status is shown on a line of its own until Enter is
# pressed.
#
# mnutemp.bat is emptied as soon as it has been read, and removed when the
# launcher ends, so that only a file the shell wrote in this round can run:
# no later start finds an old one to run. Options that only answer (--help,
# --version, --check, and a usage error) run the shell once, which then
# writes no batch file, and end with its status.
#
# Nothing a login environment sets changes how the launcher itself works:
# IFS is set here, CDPATH never moves a cd of its own, and sh reads no ENV
# file for a script or for sh -c.

IFS=' 	
'
tempbat=mnutemp.bat
nl='
'
cr=$(printf '\r')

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
name_stem=${name%.bat}

# runcommands TEXT: runs TEXT's lines through sh unless they are all blank;
# sets "status" to their exit status.
runcommands() {
  status=0
  case $1 in
    *[![:space:]]*) sh -c "$1" "$tempbat"; status=$? ;;
  esac
}

# answersonly ARGS: the shell given ARGS only answers and ends, drawing no
# menus and writing no batch file: --help, --version or --check among its
# options, or a usage error. Reads the options as the shell does: a long
# name may be shortened, -m and -c take the rest of their word or the next.
answersonly() {
  case ${1-} in
    -*) ;;
    *) return 1 ;;
  esac
  while [ $# -gt 0 ]; do
    case $1 in
      --) [ $# -gt 1 ]; return ;;
      --*)
        opt_name=${1#--}
        opt_name=${opt_name%%=*}
        opt_full='' opt_count=0
        for opt_try in menu config edit help version check menu-encoded config-encoded; do
          if [ "$opt_try" = "$opt_name" ]; then
            opt_full=$opt_try opt_count=1
            break
          fi
          case $opt_try in
            *-encoded) ;;
            "$opt_name"*) opt_full=$opt_try opt_count=$((opt_count + 1)) ;;
          esac
        done
        [ "$opt_count" -eq 1 ] || return 0
        case $opt_full in
          help | version | check) return 0 ;;
          edit) case $1 in *=*) return 0 ;; esac ;;
          *) case $1 in
              *=*) ;;
              *) [ $# -gt 1 ] || return 0; shift ;;
            esac ;;
        esac ;;
      -?*)
        opt_rest=${1#-}
        while [ -n "$opt_rest" ]; do
          opt_char=${opt_rest%"${opt_rest#?}"}
          opt_rest=${opt_rest#?}
          case $opt_char in
            m | c)
              if [ -z "$opt_rest" ]; then
                [ $# -gt 1 ] || return 0
                shift
              fi
              break ;;
            e) ;;
            *) return 0 ;;
          esac
        done ;;
      *) return 0 ;;
    esac
    shift
  done
  return 1
}

# removeread: removes mnutemp.bat as the launcher ends, once it has read
# one, while it is still a regular file of the user's own. Only here: a
# process more in every round would cost as much as the round's own.
readone=''
removeread() {
  if [ -n "$readone" ] && [ -f "$tempbat" ] && [ ! -h "$tempbat" ] && [ -O "$tempbat" ]; then
    rm -f -- "$tempbat"
  fi
}

trap : INT QUIT

while :; do
  if answersonly "$@"; then
    removeread
    exec "$shell" "$@"
  fi
  "$shell" "$@"
  status=$?
  if [ "$status" -ne 0 ]; then
    removeread
    exit "$status"
  fi
  if [ -h "$tempbat" ] || { [ -e "$tempbat" ] && { [ ! -f "$tempbat" ] || [ ! -O "$tempbat" ]; }; }; then
    printf '%s: %s is not a regular file of your own; not run\n' "$self" "$tempbat" >&2
    exit 1
  fi
  if [ ! -f "$tempbat" ]; then
    printf '%s: %s not found\n' "$self" "$tempbat" >&2
    exit 1
  fi

  # The lines, carriage returns dropped, up to the first launcher line.
  commands='' next='' found=''
  while IFS= read -r line || [ -n "$line" ]; do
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
    line=''
  done < "$tempbat"
  # Read once: emptied at once (a built-in, and no redirection error ends
  # the launcher), so that nothing of it can run again even if the
  # launcher is killed while the commands run.
  true 2>/dev/null >"$tempbat" || :
  readone=1

  if [ -z "$found" ]; then
    removeread
    runcommands "$commands"
    exit "$status"
  fi
  runcommands "$commands"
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
