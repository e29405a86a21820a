// A forward-only reader of the XML in document archives (an OpenDocument text's content.xml, an
// EPUB's container and package documents): start and end tags with their attributes and
// namespaces resolved, and character data with the entities and character references decoded.
// It validates nothing and never fails: what cannot be markup reads as text, and a document cut
// off inside a tag simply ends there (Truncated says so). One pass, linear in the text.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace zqf {

enum class XmlEvent { StartElement, EndElement, Text, End };

class XmlScanner {
  public:
    explicit XmlScanner(std::string_view xml);

    // The next event. An empty element (<a/>) gives a StartElement and then an EndElement; an
    // end tag's namespace is the one of the start tag it closes when the names agree.
    XmlEvent Next();

    // The current element (StartElement, EndElement): its local name and namespace URI (empty
    // when it has none), and the name as written.
    std::string_view LocalName() const { return local_; }
    std::string_view NamespaceUri() const { return uri_; }
    std::string_view QualifiedName() const { return name_; }
    bool Is(std::string_view namespaceUri, std::string_view localName) const {
        return local_ == localName && uri_ == namespaceUri;
    }
    // A StartElement's attribute by namespace and local name (an attribute without a prefix has
    // no namespace), decoded; empty when absent. found tells an empty value from a missing one.
    std::string Attribute(std::string_view namespaceUri, std::string_view localName,
                          bool* found = nullptr) const;

    // The current Text event's characters, decoded, as UTF-8 (a CDATA section's as they are).
    const std::string& Text() const { return text_; }

    // Elements open around the current position (the current start tag included).
    size_t Depth() const { return open_.size(); }
    // How far the reading has come, in bytes of the XML.
    size_t Position() const { return pos_; }
    // The text ended inside a tag, a comment or a CDATA section.
    bool Truncated() const { return truncated_; }

  private:
    struct Binding {
        std::string_view prefix;
        std::string_view uri;  // in uriStore_
        size_t depth;          // the number of open elements when it was declared
    };
    struct RawAttribute {
        std::string_view name;
        std::string_view value;  // as written, entities not yet decoded
    };
    struct OpenElement {
        std::string_view name;
        std::string_view uri;
    };

    XmlEvent ReadTag();
    bool SkipPast(std::string_view terminator);
    std::string_view Resolve(std::string_view prefix) const;
    void PopBindings();

    std::string_view xml_;
    size_t pos_ = 0;
    bool truncated_ = false;
    bool pendingEnd_ = false;  // an empty element's EndElement comes next
    std::string_view name_;
    std::string_view local_;
    std::string_view uri_;
    std::string text_;
    std::vector<RawAttribute> attributes_;
    std::vector<Binding> bindings_;
    // The declared namespace URIs, decoded; a deque, so that the views of them stay valid.
    std::deque<std::string> uriStore_;
    std::vector<OpenElement> open_;
};

// The text with the five XML entities and the decimal and hexadecimal character references
// decoded (as UTF-8); any other ampersand stays as it is.
std::string DecodeXmlText(std::string_view text);
// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace zqf
