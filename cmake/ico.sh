#!/bin/sh
# Writes a Windows icon file (.ico) holding the given square PNG images as
# they are (Windows reads PNG entries since Vista):
#   sh cmake/ico.sh OUT.ico SIZE:FILE.png...
set -eu
out=$1; shift
byte() { printf "\\$(printf %03o "$1")"; }
le16() { byte $(($1 & 255)); byte $(($1 >> 8 & 255)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
{
    le16 0; le16 1; le16 $#                      # the directory: an icon of $# images
    offset=$((6 + 16 * $#))
    for entry in "$@"; do
        size=${entry%%:*}; file=${entry#*:}
        bytes=$(wc -c <"$file")
        byte $((size & 255)); byte $((size & 255))   # 256 is written as 0
        byte 0; byte 0; le16 1; le16 32; le32 "$bytes"; le32 "$offset"
        offset=$((offset + bytes))
    done
    for entry in "$@"; do cat "${entry#*:}"; done
} >"$out.part"
mv "$out.part" "$out"
