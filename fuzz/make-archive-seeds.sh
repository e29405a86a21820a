#!/usr/bin/env bash
# Makes the archive target's extra seeds in fuzz/corpus/fuzz_docx_archive/ (the other seeds
# there are copies of tests/data/docx/): other compression methods, an empty, a big and a too
# big text part for the target's limits, a duplicated entry and an encrypted one.
set -euo pipefail
out="$(cd "$(dirname "$0")" && pwd)/corpus/fuzz_docx_archive"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$out" <<'PY'
import sys, warnings, zipfile
out = sys.argv[1]
def body(runs):
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document><w:body>'
            + runs + '</w:body></w:document>').encode()
def make(name, entries, method=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(f'{out}/{name}', 'w', method) as archive:
        for entry, data in entries:
            archive.writestr(entry, data)
paragraph = '<w:p><w:r><w:t>word</w:t></w:r></w:p>'
make('empty-part.docx', [('word/document.xml', b'')], zipfile.ZIP_STORED)
make('bzip2.docx', [('word/document.xml', body('<w:p><w:r><w:t>Packed with bzip2</w:t></w:r></w:p>'))], zipfile.ZIP_BZIP2)
make('lzma.docx', [('word/document.xml', body('<w:p><w:r><w:t>Packed with lzma</w:t></w:r></w:p>'))], zipfile.ZIP_LZMA)
make('big-part.docx', [('word/document.xml', body(paragraph * 2000))])   # over 64 KiB
make('too-big-part.docx', [('word/document.xml', body(paragraph * 4000))])  # over 128 KiB
warnings.simplefilter('ignore')
make('duplicate-entry.docx', [('word/document.xml', body('<w:t>first</w:t>')),
                              ('word/document.xml', body('<w:t>second</w:t>'))])
PY
mkdir -p "$work/word"
printf '<w:t>secret text</w:t>' > "$work/word/document.xml"
rm -f "$out/encrypted.docx"
(cd "$work" && zip -q -P secret "$out/encrypted.docx" word/document.xml)
