#!/usr/bin/env bash
# Regenerates the fixtures of the ODT, EPUB and PDF readers' tests (run by hand; the results are
# committed). Needs python3 and LibreOffice Writer (soffice; libreoffice-writer-nogui).
#   known-words.txt      the text of known words the script-made documents hold (hand-written)
#   known-words.odt      that text as an OpenDocument text written by this script: headings, a
#                        list, a table, spans (one inside a word), text:s spaces, a tab, a line
#                        break, entities and a soft page break
#   known-words.epub     that text as an EPUB book written by this script: two chapters in a
#                        spine whose order differs from the manifest's, a navigation document
#                        outside the spine, heads with titles, metadata words (none counted), an
#                        HTML entity
#   known-words.pdf      known-words.txt printed to PDF by LibreOffice
#   from-docx.odt, from-docx.epub, from-docx.pdf
#                        ../docx/sample.docx converted by LibreOffice
#   scripts.odt, scripts.pdf
#                        ../docx/scripts.docx (sentences in Czech, Russian, Chinese and Greek)
#                        converted by LibreOffice
#   notes.odt            a paragraph with a footnote and an annotation (comment), a tracked
#                        deletion, a list label and a frame title
#   not-an-odt.odt       a zip archive with a text file and no content.xml
#   spreadsheet.odt      an OpenDocument spreadsheet's mimetype and content under an odt name
#   encrypted.odt        an ODT whose manifest lists content.xml with encryption data
#   corrupted.odt        known-words.odt with bytes of its compressed content.xml flipped
#   no-container.epub    a zip archive without META-INF/container.xml
#   no-spine.epub        a book whose package document has an empty spine
#   encrypted.epub       a book whose META-INF/encryption.xml lists its chapter
#   corrupted.epub       known-words.epub with bytes of its second chapter's data flipped
#   hyphenated.pdf       hyphenated.txt printed to PDF by LibreOffice: words broken at line ends
#   encrypted.pdf        ../docx/sample.docx as a PDF with an open password
#   image-only.pdf       a PDF of one picture and no text (a scanned page)
#   damaged/*.pdf        known-words.pdf cut short, its cross-reference table and trailer
#                        overwritten, bytes of its content stream flipped; a PDF header alone;
#                        a hand-written PDF whose page tree has no pages
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
soffice=(soffice "-env:UserInstallation=file://$work/profile" --headless)

python3 - <<'PY'
import zipfile

def archive(name, entries, odt_mimetype=None):
    with zipfile.ZipFile(name, "w") as z:
        if odt_mimetype:
            z.writestr(zipfile.ZipInfo("mimetype", (2026, 1, 1, 0, 0, 0)), odt_mimetype,
                       compress_type=zipfile.ZIP_STORED)
        for entry, data in entries:
            z.writestr(zipfile.ZipInfo(entry, (2026, 1, 1, 0, 0, 0)), data,
                       compress_type=zipfile.ZIP_DEFLATED)

NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
      'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
      'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
      'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" '
      'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
      'xmlns:dc="http://purl.org/dc/elements/1.1/" '
      'xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0"')
MANIFEST = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" '
            'manifest:version="1.3">'
            '<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/>'
            '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
            '</manifest:manifest>')
ODT = "application/vnd.oasis.opendocument.text"

def odt(name, body, manifest=MANIFEST, mimetype=ODT, body_kind="text"):
    content = ('<?xml version="1.0" encoding="UTF-8"?>\n<office:document-content ' + NS +
               ' office:version="1.3"><office:automatic-styles><style:style '
               'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" style:name="P1">'
               'Style Words Never Counted</style:style></office:automatic-styles>'
               '<office:body><office:' + body_kind + '>' + body + '</office:' + body_kind +
               '></office:body></office:document-content>')
    meta = ('<?xml version="1.0" encoding="UTF-8"?><office:document-meta ' + NS +
            '><office:meta><dc:title>Metadata Title Unseen</dc:title></office:meta>'
            '</office:document-meta>')
    archive(name, [("content.xml", content), ("meta.xml", meta),
                   ("META-INF/manifest.xml", manifest)], mimetype)

odt("known-words.odt",
    '<text:sequence-decls><text:sequence-decl text:display-outline-level="0" text:name="Table"/>'
    '</text:sequence-decls>'
    '<text:h text:outline-level="1">Counting Words in Documents</text:h>\n'
    '<text:p>The quick brown fox jumps over the <text:span>lazy</text:span> dog.<text:s/>'
    'The dog sleeps;<text:s text:c="3"/>the fox runs away.<text:line-break/>A caf&#xE9; in '
    'K&#246;ln serves na&#239;ve visitors cr&#232;me br&#xFB;l&#xE9;e and strong cof'
    '<text:span>fee</text:span>.</text:p>\n'
    '<text:soft-page-break/>'
    '<text:h text:outline-level="2">Lists<text:tab/>and Tables</text:h>\n'
    '<text:list><text:list-item><text:p>Apples, oranges and pears are fruit.</text:p>'
    '</text:list-item><text:list-item><text:p>Carrots and potatoes are vegetables.</text:p>'
    '</text:list-item></text:list>\n'
    '<table:table><table:table-row><table:table-cell><text:p>Paris is the capital of France,'
    '</text:p></table:table-cell><table:table-cell><text:p>Berlin the capital of Germany.'
    '</text:p></table:table-cell></table:table-row></table:table>\n'
    '<text:p>Every paragraph ends here, and the document ends with this sentence.</text:p>')

odt("notes.odt",
    '<text:list><text:list-item><text:number>7.</text:number><text:p>Harbour walls'
    '<text:note text:note-class="footnote"><text:note-citation>12</text:note-citation>'
    '<text:note-body><text:p>Footnote about granite.</text:p></text:note-body></text:note>'
    ' hold the sea<office:annotation><dc:creator>Reviewer Person</dc:creator>'
    '<dc:date>2026-01-01T00:00:00</dc:date><text:p>Comment about tides</text:p>'
    '</office:annotation> back.</text:p></text:list-item></text:list>'
    '<text:tracked-changes><text:changed-region text:id="c1"><text:deletion>'
    '<office:change-info><dc:creator>Editor Name</dc:creator></office:change-info>'
    '<text:p>Deleted sentence never counted.</text:p></text:deletion></text:changed-region>'
    '</text:tracked-changes>'
    '<text:p>Boats<draw:frame><svg:title>Picture caption hidden</svg:title>'
    '<draw:text-box><text:p>Framed lighthouse</text:p></draw:text-box></draw:frame>'
    'return.</text:p>')

odt("spreadsheet.odt",
    '<table:table><table:table-row><table:table-cell><text:p>Cell words</text:p>'
    '</table:table-cell></table:table-row></table:table>',
    mimetype="application/vnd.oasis.opendocument.spreadsheet", body_kind="spreadsheet")

encrypted_manifest = MANIFEST.replace(
    '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>',
    '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml" '
    'manifest:size="2071"><manifest:encryption-data manifest:checksum-type="SHA1/1K" '
    'manifest:checksum="3Z4gS2J9hP0="><manifest:algorithm manifest:algorithm-name='
    '"Blowfish CFB" manifest:initialisation-vector="aGVsbG8="/></manifest:encryption-data>'
    '</manifest:file-entry>')
odt("encrypted.odt", '<text:p>This text stands for ciphertext.</text:p>', encrypted_manifest)

archive("not-an-odt.odt", [("readme.txt", "A zip archive, not a document.\r\n")])

CONTAINER = ('<?xml version="1.0" encoding="UTF-8"?>\n<container version="1.0" '
             'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>'
             '<rootfile full-path="OEBPS/book%20package.opf" '
             'media-type="application/oebps-package+xml"/></rootfiles></container>')

def opf(spine):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<opf:package version="3.0" '
            'unique-identifier="id" xmlns:opf="http://www.idpf.org/2007/opf" '
            'xmlns:dc="http://purl.org/dc/elements/1.1/"><opf:metadata>'
            '<dc:identifier id="id">urn:uuid:0b7d5e3c-1111-4222-8333-944455556666</dc:identifier>'
            '<dc:title>Metadata Title Unseen</dc:title><dc:creator>Quentin Author</dc:creator>'
            '<dc:language>en</dc:language></opf:metadata><opf:manifest>'
            '<opf:item id="nav" href="nav.xhtml" media-type="application/xhtml+xml" properties="nav"/>'
            '<opf:item id="two" href="text/two.xhtml#start" media-type="application/xhtml+xml"/>'
            '<opf:item id="one" href="text/chapter%20one.xhtml" media-type="application/xhtml+xml"/>'
            '<opf:item id="css" href="style.css" media-type="text/css"/>'
            '<opf:item id="cover" href="cover.png" media-type="image/png"/>'
            '</opf:manifest><opf:spine>' + spine + '</opf:spine></opf:package>')

def page(title, body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE html>\n'
            '<html xmlns="http://www.w3.org/1999/xhtml"><head><title>' + title +
            '</title>\n<style>p { margin: 0 }</style></head>\n<body>\n' + body +
            '\n</body>\n</html>\n')

ONE = page("Head Title One",
           '<h1>Counting Words in Documents</h1>\n'
           '<p>The quick brown fox jumps over the <em>lazy</em> dog. The dog sleeps; the fox '
           'runs away.<br/>A caf&eacute; in Köln serves naïve visitors crème brûlée and strong '
           'cof<span>fee</span>.</p>\n<!-- a comment of the book maker -->')
TWO = page("Head Title Two",
           '<h2>Lists and Tables</h2>\n<ul><li>Apples, oranges and pears are fruit.</li>\n'
           '<li>Carrots and potatoes are vegetables.</li></ul>\n<table><tr><td>Paris is the '
           'capital of France,</td><td>Berlin the capital of Germany.</td></tr></table>\n'
           '<p>Every paragraph ends here, and the document ends with this sentence.</p>')
NAV = page("Navigation Unseen", '<nav><ol><li>Contents Unseen</li></ol></nav>')

def epub(name, spine, extra=(), container=CONTAINER):
    entries = []
    if container is not None:
        entries.append(("META-INF/container.xml", container))
    entries += [("OEBPS/book package.opf", opf(spine)), ("OEBPS/nav.xhtml", NAV),
                ("OEBPS/text/chapter one.xhtml", ONE), ("OEBPS/text/two.xhtml", TWO),
                ("OEBPS/style.css", "p { color: black }\n")]
    entries += list(extra)
    with zipfile.ZipFile(name, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype", (2026, 1, 1, 0, 0, 0)), "application/epub+zip",
                   compress_type=zipfile.ZIP_STORED)
        for entry, data in entries:
            z.writestr(zipfile.ZipInfo(entry, (2026, 1, 1, 0, 0, 0)), data,
                       compress_type=zipfile.ZIP_DEFLATED)

SPINE = '<opf:itemref idref="one"/><opf:itemref idref="css"/><opf:itemref idref="two"/>'
epub("known-words.epub", SPINE)
epub("no-spine.epub", "")
epub("no-container.epub", SPINE, container=None)
epub("encrypted.epub", SPINE, [("META-INF/encryption.xml",
     '<?xml version="1.0"?><encryption xmlns="urn:oasis:names:tc:opendocument:xmlns:container" '
     'xmlns:enc="http://www.w3.org/2001/04/xmlenc#"><enc:EncryptedData><enc:CipherData>'
     '<enc:CipherReference URI="OEBPS/text/two.xhtml"/></enc:CipherData></enc:EncryptedData>'
     '</encryption>')])

def flip(source, target, name):
    import struct
    data = bytearray(open(source, "rb").read())
    at = 0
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
flip("known-words.odt", "corrupted.odt", b"content.xml")
flip("known-words.epub", "corrupted.epub", b"OEBPS/text/two.xhtml")
PY

# LibreOffice's conversions.
"${soffice[@]}" --convert-to pdf --outdir "$work" known-words.txt hyphenated.txt >/dev/null
cp "$work/known-words.pdf" "$work/hyphenated.pdf" .
for kind in odt epub pdf; do
    "${soffice[@]}" --convert-to "$kind" --outdir "$work" ../docx/sample.docx >/dev/null
    cp "$work/sample.$kind" "from-docx.$kind"
done
for kind in odt pdf; do
    "${soffice[@]}" --convert-to "$kind" --outdir "$work" ../docx/scripts.docx >/dev/null
    cp "$work/scripts.$kind" "scripts.$kind"
done
"${soffice[@]}" --convert-to 'pdf:writer_pdf_Export:{"EncryptFile":{"type":"boolean","value":"true"},"DocumentOpenPassword":{"type":"string","value":"secret"}}' \
    --outdir "$work/encrypted" ../docx/sample.docx >/dev/null
cp "$work/encrypted/sample.pdf" encrypted.pdf

# A page of one picture: a flat OpenDocument text with an embedded PNG, printed to PDF.
python3 - "$work/scan.fodt" <<'PY'
import base64, struct, sys, zlib
w, h = 64, 32
raw = b"".join(b"\x00" + bytes((x * 4) % 256 for x in range(w)) * 3 for _ in range(h))
def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
open(sys.argv[1], "w").write(
    '<?xml version="1.0" encoding="UTF-8"?>\n<office:document '
    'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
    'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
    'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" '
    'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.3" '
    'office:mimetype="application/vnd.oasis.opendocument.text"><office:body><office:text>'
    '<text:p><draw:frame text:anchor-type="as-char" svg:width="10cm" svg:height="5cm">'
    '<draw:image><office:binary-data>' + base64.b64encode(png).decode() +
    '</office:binary-data></draw:image></draw:frame></text:p></office:text></office:body>'
    '</office:document>\n')
PY
"${soffice[@]}" --convert-to pdf --outdir "$work" "$work/scan.fodt" >/dev/null
cp "$work/scan.pdf" image-only.pdf

mkdir -p damaged
python3 - <<'PY'
data = open("known-words.pdf", "rb").read()
open("damaged/truncated.pdf", "wb").write(data[: len(data) // 3])
xref = data.rfind(b"xref")
open("damaged/no-xref.pdf", "wb").write(data[:xref] + b"\x00garbage\x00" * 40)
stream = data.find(b"stream\n") + 7
flipped = bytearray(data)
for k in range(stream + 10, stream + 40):
    flipped[k] ^= 0x5A
open("damaged/flipped-stream.pdf", "wb").write(bytes(flipped))
open("damaged/header-only.pdf", "wb").write(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
# A well-formed file whose page tree holds no page.
objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [] /Count 0 >>"]
out = b"%PDF-1.4\n"
offsets = []
for number, body in enumerate(objects, 1):
    offsets.append(len(out))
    out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
start = len(out)
out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
for offset in offsets:
    out += b"%010d 00000 n \n" % offset
out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, start)
open("damaged/no-pages.pdf", "wb").write(out)
PY
