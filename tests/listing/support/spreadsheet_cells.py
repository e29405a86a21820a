#!/usr/bin/env python3
"""Prints the cells of a table, one row per line and the cells separated by tabs, with
backslash, tab, CR and LF written as \\, \t, \r and \n.

    spreadsheet_cells.py csv FILE DELIMITER   the fields as Python's csv module reads them
    spreadsheet_cells.py xlsx FILE            the first sheet's cells, each as TYPE:VALUE with
                                              TYPE n (number), s (text), b (truth value) or
                                              e (error value)
"""
import csv
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"


def escape(text):
    return (text.replace("\\", "\\\\").replace("\t", "\\t")
            .replace("\r", "\\r").replace("\n", "\\n"))


def csv_rows(path, delimiter):
    # utf-8-sig takes off a byte-order mark; strict rejects malformed quoting.
    with open(path, newline="", encoding="utf-8-sig") as f:
        return list(csv.reader(f, delimiter=delimiter, strict=True))


def text_of(element):
    # A shared or inline string: its text, or the texts of its runs.
    return "".join(t.text or "" for t in element.iter(MAIN + "t"))


def number(value):
    x = float(value)
    return str(int(x)) if x.is_integer() else repr(x)


def column_index(reference):
    letters = re.match(r"[A-Z]+", reference).group(0)
    index = 0
    for letter in letters:
        index = index * 26 + ord(letter) - ord("A") + 1
    return index - 1


def xlsx_rows(path):
    with zipfile.ZipFile(path) as book:
        shared = []
        if "xl/sharedStrings.xml" in book.namelist():
            root = ET.fromstring(book.read("xl/sharedStrings.xml"))
            shared = [text_of(si) for si in root.iter(MAIN + "si")]
        sheet = ET.fromstring(book.read("xl/worksheets/sheet1.xml"))
    rows = []
    for row in sheet.iter(MAIN + "row"):
        cells = []
        for cell in row.iter(MAIN + "c"):
            kind = cell.get("t", "n")
            value = cell.find(MAIN + "v")
            if kind == "s":
                shown = "s:" + shared[int(value.text)]
            elif kind == "str":
                shown = "s:" + (value.text or "")
            elif kind == "inlineStr":
                shown = "s:" + text_of(cell.find(MAIN + "is"))
            elif kind in ("b", "e"):
                shown = kind + ":" + (value.text or "")
            else:
                shown = "n:" + number(value.text)
            position = column_index(cell.get("r"))
            cells.extend([""] * (position - len(cells)))
            cells.append(shown)
        rows.append(cells)
    return rows


def main():
    if sys.argv[1] == "csv":
        rows = csv_rows(sys.argv[2], sys.argv[3])
    else:
        rows = xlsx_rows(sys.argv[2])
    out = sys.stdout.buffer
    for row in rows:
        out.write(("\t".join(escape(cell) for cell in row) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
