#!/usr/bin/env bash
# Regenerates the docx fixtures of the docx reader's tests (run by hand; the results are
# committed). Needs pandoc, python3 and zip.
#   sample.docx        pandoc's rendering of sample.md: paragraphs, a line break, a table,
#                      accented letters, entities, curly quotes and a dash
#   edited.docx        sample.docx with its document.xml edited as a word processor writes it:
#                      a word split over two runs, tabs between runs and before a paragraph
#                      end, an empty text element, a double-escaped entity, <w:br/>
#   corrupted.docx     sample.docx with bytes of the compressed document.xml flipped
#   corrupted-stored.docx  the same for a document.xml stored without compression
#   no-document.docx   a zip archive without word/document.xml
#   truncated.docx     the first 200 bytes of sample.docx
#   not-a-zip.docx     a text file with a docx name
#   scripts.docx       sample.docx with sentences in Czech, Russian, Chinese and Greek in place
#                      of its first, second and last paragraphs' text
#   references.docx    sample.docx whose first paragraph is written with XML's entities and
#                      numeric references (&apos; &quot; &#233; &#x159; …), as some writers do
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pandoc sample.md -o sample.docx
unzip -q sample.docx -d "$work/parts"

python3 - "$work/parts/word/document.xml" <<'PY'
import sys
path = sys.argv[1]
xml = open(path, encoding="utf-8").read()
def once(old, new):
    global xml
    assert xml.count(old) == 1, old
    xml = xml.replace(old, new)
# A word split inside: "Last" + "paragraph." written as "Last para" + "graph."
once('<w:t xml:space="preserve">Last paragraph.</w:t></w:r>',
     '<w:t xml:space="preserve">Last para</w:t></w:r><w:r><w:rPr><w:b/></w:rPr>'
     '<w:t>graph.</w:t></w:r>')
# A tab between two runs, and a tab before the end of a paragraph.
once('<w:t xml:space="preserve">Name</w:t></w:r>',
     '<w:t xml:space="preserve">Name</w:t></w:r><w:r><w:tab/></w:r><w:r><w:t>Given</w:t></w:r>'
     '<w:r><w:tab/></w:r>')
# An empty text element, a double-escaped entity and a Word-style line break.
once('<w:t xml:space="preserve">Oslo</w:t></w:r>',
     '<w:t xml:space="preserve">Oslo</w:t></w:r><w:r><w:t/></w:r><w:r><w:br/></w:r>'
     '<w:r><w:t>&amp;lt;b&amp;gt; &amp;amp;</w:t></w:r>')
open(path, "w", encoding="utf-8").write(xml)
PY
cp -r "$work/parts" "$work/scripts"
python3 - "$work/scripts/word/document.xml" <<'PY'
import sys
path = sys.argv[1]
xml = open(path, encoding="utf-8").read()
def once(old, new):
    global xml
    assert xml.count(old) == 1, old
    xml = xml.replace(old, new)
once('First paragraph with café, naïve and Ærøskøbing.',
     'Příliš žluťoučký kůň úpěl ďábelské ódy.')
once('Second paragraph: fish &amp; chips &lt;cheap&gt;', 'Привет, мир &amp; тест, тест')
once('Last paragraph.', '我们是学生。Ο Σωκράτης ήταν Έλληνας φιλόσοφος.')
open(path, "w", encoding="utf-8").write(xml)
PY
mkdir "$work/references"
unzip -q sample.docx -d "$work/references"
python3 - "$work/references/word/document.xml" <<'PY'
import sys
path = sys.argv[1]
xml = open(path, encoding="utf-8").read()
old = 'First paragraph with café, naïve and Ærøskøbing.'
assert xml.count(old) == 1
xml = xml.replace(old, 'L&apos;&#233;t&#233; &quot;br&#xFB;lant&quot; d&apos;Anton&#237;n '
                       'Dvo&#345;&#225;k, l&#8217;&#339;uvre de sa s&#339;ur.')
open(path, "w", encoding="utf-8").write(xml)
PY
rm -f edited.docx no-document.docx corrupted-stored.docx scripts.docx references.docx
(cd "$work/references" && zip -q -X -r "$OLDPWD/references.docx" '[Content_Types].xml' _rels \
    docProps word)
(cd "$work/scripts" && zip -q -X -r "$OLDPWD/scripts.docx" '[Content_Types].xml' _rels docProps word)
(cd "$work/parts" && zip -q -X -r "$OLDPWD/edited.docx" '[Content_Types].xml' _rels docProps word)
(cd "$work/parts" && zip -q -X -r "$OLDPWD/no-document.docx" '[Content_Types].xml' _rels docProps \
    word/styles.xml)
(cd "$work/parts" && zip -q -X -0 "$OLDPWD/corrupted-stored.docx" "[Content_Types].xml" \
    word/document.xml)

python3 - <<'PY'
import struct
def flip(source, target):
    data = bytearray(open(source, "rb").read())
    name = b"word/document.xml"
    at = data.find(b"PK\x03\x04" + b"\x00" * 0)  # first local header
    while True:
        at = data.find(b"PK\x03\x04", at)
        name_len, extra_len = struct.unpack_from("<HH", data, at + 26)
        if data[at + 30:at + 30 + name_len] == name:
            break
        at += 4
    size = struct.unpack_from("<I", data, at + 18)[0]
    start = at + 30 + name_len + extra_len
    for k in range(size // 2, size // 2 + 3):
        data[start + k] ^= 0x55
    open(target, "wb").write(bytes(data))
flip("sample.docx", "corrupted.docx")
flip("corrupted-stored.docx", "corrupted-stored.docx")
data = open("sample.docx", "rb").read()
open("truncated.docx", "wb").write(data[:200])
open("not-a-zip.docx", "w").write("This is plain text with a docx name.\r\n")
PY
