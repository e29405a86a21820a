#!/usr/bin/env python3
# Makes the partial-table target's seeds in fuzz/corpus/fuzz_partial_table/, written from the
# format's description in listing/PartialTableFormat.h by this script alone (no zqf-count), so
# that they also show the description is enough to write a table: tables without and with the
# files' columns, words of every length of UTF-8, a pair of surrogates and a lone one, an empty
# table, a table of the first version (no letters field), and one of a version to come.
import os
import struct
import sys
import zlib

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "fuzz_partial_table")
os.makedirs(out, exist_ok=True)


def number(value):
    data = bytearray()
    while value >= 0x80:
        data.append((value & 0x7F) | 0x80)
        value >>= 7
    data.append(value)
    return bytes(data)


def text(units):
    """The UTF-16 code units as UTF-8, a lone surrogate as the three bytes of its unit."""
    data = units.encode("utf-16-le", "surrogatepass").decode("utf-16-le", "surrogatepass")
    data = data.encode("utf-8", "surrogatepass")
    return number(len(data)) + data


def table(words, rules=(("case", "no"),), files=None, per_file=False, corpus=False,
          incomplete=False, occurrences=None, skipped=0, letters=(), version=2):
    """words: (word, frequency, [(file, count), ...]) in ascending order of their units;
    letters: (file's name, letters not counted), from version 2 on."""
    flags = (1 if files is not None else 0) | (2 if per_file else 0) | (4 if corpus else 0) | \
        (8 if incomplete else 0)
    header = b"\x89ZQFPT\r\n" + struct.pack("<I", version) + number(flags) + number(len(rules))
    for name, value in rules:
        header += text(name) + text(value)
    if occurrences is None:
        occurrences = sum(frequency for _, frequency, _ in words)
    header += number(occurrences) + number(len(files or [])) + number(skipped)
    if per_file:
        for name in files:
            header += text(name)
    if version >= 2:
        header += number(len(letters))
        for name, count in letters:
            header += text(name) + number(count)
    header += number(len(words))
    data = header + struct.pack("<I", zlib.crc32(header))
    previous = ""
    for word, frequency, counts in words:
        units = word.encode("utf-16-le", "surrogatepass")
        before = previous.encode("utf-16-le", "surrogatepass")
        shared = 0
        while shared * 2 < min(len(units), len(before)) and \
                units[2 * shared:2 * shared + 2] == before[2 * shared:2 * shared + 2]:
            shared += 1
        rest = units[2 * shared:].decode("utf-16-le", "surrogatepass")
        data += number(shared) + text(rest) + number(frequency)
        if files is not None:
            data += number(len(counts))
        if per_file:
            next_place = 0
            for place, count in counts:
                data += number(place - next_place) + number(count)
                next_place = place + 1
        previous = word
    return data + struct.pack("<I", zlib.crc32(data))


def key(word):
    return word.encode("utf-16-be", "surrogatepass")


seeds = {
    "words.part": table([(w, f, []) for w, f in
                         sorted([("the", 12), ("sea", 5), ("harbour", 2), ("ships", 3)],
                                key=lambda e: key(e[0]))]),
    "per-file.part": table(
        [("harbour", 2, [(0, 1), (1, 1)]), ("sea", 3, [(0, 2), (1, 1)]),
         ("ships", 2, [(1, 2)]), ("the", 4, [(0, 3), (1, 1)])],
        files=["sea.txt", "ships.txt"], per_file=True, corpus=True, skipped=1,
        letters=[("ships.txt", 1234)]),
    "document-frequency.part": table(
        [("and", 1, [(0, 1)]), ("the", 4, [(0, 3), (1, 1)])], files=["", ""],
        incomplete=True),
    "units.part": table([(w, 1, []) for w in sorted(
        ["caf\u00e9", "\u65e5\u672c\u8a9e", "\U0001f600smile", "lone\ud800", "\udc00lone",
         "\u00e9" * 70, "applesauce", "apple"], key=key)],
        rules=(("case", "yes"), ("unicode", "yes"), ("ignore", " the and "))),
    "empty.part": table([]),
    "version-1.part": table([("sea", 1, [])], version=1),
    "version-3.part": table([("sea", 1, [])], version=3),
}
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as seed:
        seed.write(data)
print(f"{len(seeds)} seeds in {out}")
