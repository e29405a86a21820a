// libFuzzer target for the XML of the OpenDocument and EPUB readers: the bytes are read by the
// XML scanner, as an OpenDocument content.xml, as an EPUB container and package document, and
// as a book's XHTML document. Whatever they hold, the scanner's depth follows its events, the
// text lines hold no line break, every resolved path stays inside the archive and a document's
// body is a part of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "input/EpubReader.h"
#include "input/OdtReader.h"
#include "input/XmlScanner.h"

namespace zqf::fuzz {
namespace {

void CheckScanner(std::string_view xml) {
    XmlScanner scanner(xml);
    size_t depth = 0;
    size_t position = 0;
    for (XmlEvent event = scanner.Next(); event != XmlEvent::End; event = scanner.Next()) {
        if (event == XmlEvent::StartElement) {
            ZQF_FUZZ_CHECK(scanner.Depth() == depth + 1);
            ZQF_FUZZ_CHECK(!scanner.QualifiedName().empty());
        } else if (event == XmlEvent::EndElement) {
            ZQF_FUZZ_CHECK(scanner.Depth() < depth);
        }
        depth = scanner.Depth();
        ZQF_FUZZ_CHECK(scanner.Position() >= position && scanner.Position() <= xml.size());
        position = scanner.Position();
    }
}

void CheckPath(const std::string& path) {
    ZQF_FUZZ_CHECK(!path.empty() && path.front() != '/');
    ZQF_FUZZ_CHECK(("/" + path + "/").find("/../") == std::string::npos);
}

}  // namespace
}  // namespace zqf::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqf;
    using namespace zqf::fuzz;
    const std::string_view xml(reinterpret_cast<const char*>(data), size);

    CheckScanner(xml);

    size_t calls = 0;
    const OdtWalk walk = OdtContentToLines(xml, [&](size_t) { return ++calls < 1000; });
    for (const std::string& line : walk.lines) {
        ZQF_FUZZ_CHECK(!line.empty());
        ZQF_FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    }

    const std::string package = EpubPackagePath(xml);
    if (!package.empty()) CheckPath(package);
    for (const std::string& document : EpubSpineDocuments(xml, "OEBPS/content.opf")) {
        CheckPath(document);
    }
    const std::string_view body = EpubDocumentBody(xml);
    ZQF_FUZZ_CHECK(body.empty() || (body.data() >= xml.data() &&
                                    body.data() + body.size() <= xml.data() + xml.size()));
    return 0;
}
