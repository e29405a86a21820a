#!/usr/bin/env bash
# Makes the seeds of fuzz_decompression in fuzz/corpus/fuzz_decompression/ with the system's
# gzip, xz, bzip2 and zstd: a text, a web page and a UTF-8 text in each format, two gzip members,
# cut-short streams, and spaces that inflate past the target's limits.
set -euo pipefail
out="$(cd "$(dirname "$0")" && pwd)/corpus/fuzz_decompression"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'The sea, the sea and the harbour.\r\n/* a comment */ Ships // at sea\r\n' > "$work/text"
printf '<!DOCTYPE html>\n<html><head><title>t</title></head>\n<body><p>caf&eacute; words</p>\n' > "$work/page"
printf 'Stra\xc3\x9fe caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d na\xc3\xafve\n' > "$work/utf8"
head -c 300000 /dev/zero | tr '\0' ' ' > "$work/spaces"
for name in text page utf8 spaces; do
    gzip -9 -n -c "$work/$name" > "$out/$name.gz"
    xz -c "$work/$name" > "$out/$name.xz"
    bzip2 -9 -c "$work/$name" > "$out/$name.bz2"
    zstd -q -19 -c "$work/$name" > "$out/$name.zst"
done
cat "$out/text.gz" "$out/utf8.gz" > "$out/two-members.gz"
for format in gz xz bz2 zst; do
    size=$(stat -c %s "$out/text.$format")
    head -c $((size / 2)) "$out/text.$format" > "$out/cut.$format"
done
