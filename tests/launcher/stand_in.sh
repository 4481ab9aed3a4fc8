#!/bin/sh
# A stand-in for a program of the chain: logs its name, its arguments and the progress record it
# finds, then does what the next line of "<name>.act" says (the line is used up; none left:
# nothing):  code N  (word 5 := N, on a zeroed record when there is none) | next (word 5 + 1) |
# delete (the progress file) | none.
name=$(basename "$0")
words=-
if [ -f misc2.kvd ]; then
  words=$(od -An -v -t d2 misc2.kvd | tr -s ' \n' '  ' | sed 's/^ //; s/ $//')
fi
echo "$name${*:+ $*} | $words" >> stand_in.log
action=none
if [ -s "$name.act" ]; then
  action=$(head -n 1 "$name.act")
  sed -i '1d' "$name.act"
fi
set_code() {
  [ -f misc2.kvd ] || head -c 52 /dev/zero > misc2.kvd
  lo=$(( $1 & 255 )); hi=$(( ($1 >> 8) & 255 ))
  printf "\\$(printf %o $lo)\\$(printf %o $hi)" | dd of=misc2.kvd bs=1 seek=10 conv=notrunc 2>/dev/null
}
case "$action" in
  code\ *) set_code "${action#code }" ;;
  next) set_code $(( $(od -An -t d2 -j 10 -N 2 misc2.kvd) + 1 )) ;;
  delete) rm -f misc2.kvd ;;
esac
exit 0
