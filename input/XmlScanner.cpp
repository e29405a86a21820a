// The XML scanner of the document readers.
#include "input/XmlScanner.h"

#include <algorithm>

namespace zqf {
namespace {

// Pulls events out of XML text: a call of Next returns one event and leaves its name, namespace or
// text in members, which later calls overwrite. Next takes character data itself and hands a "<"
// to ReadTag, which keeps the open elements and the namespace declarations as two stacks tied
// together by depth. Malformed markup raises no error: it is dropped, taken as text or ends the
// scan, and input that stops inside markup sets truncated_. The scanner holds a view of the input,
// so that buffer must outlive it.
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Bytes that may not be part of a name: the markup's own punctuation and white space. Anything
// else (letters, digits, ".-_:" and every byte of a multi-byte character) is taken as a name
// character, which is all a reader that validates nothing needs.
bool IsNameByte(char c) {
    return !IsSpace(c) && c != '<' && c != '>' && c != '/' && c != '=' && c != '"' && c != '\'' &&
           c != '&' && c != ';' && c != '!' && c != '?';
}

// Without a colon the prefix is empty, which is also the prefix a plain xmlns declaration is
// stored under, so Resolve gives an unprefixed element the default namespace.
std::string_view PrefixOf(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

std::string_view LocalOf(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The code point of a character reference's digits, or 0 when they name none that XML allows.
char32_t ReferenceValue(std::string_view digits, bool hexadecimal) {
    // Eight digits reach at most FFFFFFFF or 99999999, so the 32-bit sum below cannot wrap round
    // into the allowed range. Leading zeros count towards the limit.
    if (digits.empty() || digits.size() > 8) return 0;
    char32_t value = 0;
    for (char c : digits) {
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (hexadecimal && c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (hexadecimal && c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return 0;
        }
        value = value * (hexadecimal ? 16 : 10) + digit;
    }
    const bool allowed =
        value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF) ||
        (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF);
    return allowed ? value : 0;
}

}  // namespace

// The lead byte holds the top bits and each following byte six more: U+20AC becomes E2 82 AC. The
// range of c is not checked here; DecodeXmlText passes values that ReferenceValue has already
// limited.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Works in one pass and does not read its own output again, so "&amp;lt;" gives "&lt;" and not
// "<". References other than the five named ones and the numeric ones stay as written.
std::string DecodeXmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t amp = text.find('&', pos);
        if (amp == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, amp - pos));
        const size_t semicolon = text.find(';', amp + 1);
        // Entity names are short; a far semicolon belongs to something else.
        if (semicolon == std::string_view::npos || semicolon - amp > 12) {
            out.push_back('&');
            pos = amp + 1;
            continue;
        }
        const std::string_view entity = text.substr(amp + 1, semicolon - amp - 1);
        char32_t value = 0;
        if (entity == "amp") {
            value = '&';
        } else if (entity == "lt") {
            value = '<';
        } else if (entity == "gt") {
            value = '>';
        } else if (entity == "apos") {
            value = '\'';
        } else if (entity == "quot") {
            value = '"';
        } else if (entity.size() > 1 && entity[0] == '#') {
            const bool hexadecimal = entity[1] == 'x' || entity[1] == 'X';
            value = ReferenceValue(entity.substr(hexadecimal ? 2 : 1), hexadecimal);
        }
        // Zero stands for "not recognised". Scanning resumes right after the ampersand, not after
        // the semicolon, so a reference inside the rejected stretch is still found: "&foo&amp;"
        // gives "&foo&".
        if (value == 0) {
            out.push_back('&');
            pos = amp + 1;
            continue;
        }
        AppendUtf8(out, value);
        pos = semicolon + 1;
    }
    return out;
}

XmlScanner::XmlScanner(std::string_view xml) : xml_(xml) {}

// Searches from the newest binding back, so an inner declaration hides an outer one of the same
// prefix. An undeclared prefix gives an empty URI, not an error.
std::string_view XmlScanner::Resolve(std::string_view prefix) const {
    if (prefix == "xml") return kXmlNamespace;
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
        if (it->prefix == prefix) return it->uri;
    }
    return {};
}

// A binding's depth counts its own element: one declared on the second open element has depth 2
// and goes once open_ has shrunk to 1. Call this after removing elements from open_, or their
// declarations stay in force.
void XmlScanner::PopBindings() {
    while (!bindings_.empty() && bindings_.back().depth > open_.size()) bindings_.pop_back();
}

bool XmlScanner::SkipPast(std::string_view terminator) {
    const size_t end = xml_.find(terminator, pos_);
    if (end == std::string_view::npos) {
        pos_ = xml_.size();
        truncated_ = true;
        return false;
    }
    pos_ = end + terminator.size();
    return true;
}

// An attribute without a prefix is in no namespace, whatever the default is, so callers ask for it
// with an empty namespaceUri. The value is decoded here at look-up; found tells an empty value
// from a missing attribute.
std::string XmlScanner::Attribute(std::string_view namespaceUri, std::string_view localName,
                                  bool* found) const {
    for (const RawAttribute& attribute : attributes_) {
        const std::string_view prefix = PrefixOf(attribute.name);
        if (LocalOf(attribute.name) != localName) continue;
        const std::string_view uri = prefix.empty() ? std::string_view() : Resolve(prefix);
        if (uri != namespaceUri) continue;
        if (found != nullptr) *found = true;
        return DecodeXmlText(attribute.value);
    }
    if (found != nullptr) *found = false;
    return {};
}

XmlEvent XmlScanner::Next() {
    // An empty element such as "<a/>" was reported as a start; this call supplies its end without
    // reading input, while the name members still hold that element's values.
    if (pendingEnd_) {
        pendingEnd_ = false;
        // The element's own declarations stay in force for its end; then they go.
        open_.pop_back();
        PopBindings();
        return XmlEvent::EndElement;
    }
    attributes_.clear();
    while (pos_ < xml_.size()) {
        if (xml_[pos_] != '<') {
            size_t next = xml_.find('<', pos_);
            if (next == std::string_view::npos) next = xml_.size();
            // Character data broken by a comment or a CDATA section arrives as several Text
            // events, so a caller that wants the whole must join them.
            text_ = DecodeXmlText(xml_.substr(pos_, next - pos_));
            pos_ = next;
            return XmlEvent::Text;
        }
        const XmlEvent event = ReadTag();
        if (event != XmlEvent::End) return event;
    }
    return XmlEvent::End;
}

// At a "<": a tag, or markup that gives no event (a comment, a processing instruction, a
// declaration), which returns End for the caller to go on; a "<" that opens nothing is text.
XmlEvent XmlScanner::ReadTag() {
    const std::string_view rest = xml_.substr(pos_);
    // The comment and CDATA tests must come before the one for "<!", which would match both and
    // stop at the first ">" outside brackets.
    if (rest.starts_with("<!--")) {
        pos_ += 4;
        SkipPast("-->");
        return XmlEvent::End;
    }
    if (rest.starts_with("<![CDATA[")) {
        const size_t start = pos_ + 9;
        const size_t end = xml_.find("]]>", start);
        // CDATA content is copied undecoded, so "&amp;" inside it stays five characters. An
        // unterminated section still yields the rest of the input as text.
        text_.assign(
            xml_.substr(start, (end == std::string_view::npos ? xml_.size() : end) - start));
        pos_ = end == std::string_view::npos ? xml_.size() : end + 3;
        truncated_ = truncated_ || end == std::string_view::npos;
        return XmlEvent::Text;
    }
    if (rest.starts_with("<?")) {
        pos_ += 2;
        SkipPast("?>");
        return XmlEvent::End;
    }
    if (rest.starts_with("<!")) {
        // A document type declaration, with any internal subset in brackets.
        size_t p = pos_ + 2;
        int brackets = 0;
        // A ">" inside brackets belongs to the internal subset: in "<!DOCTYPE a [<!ELEMENT a
        // ANY>]>" the first one is passed over and the last ends the declaration.
        while (p < xml_.size() && (xml_[p] != '>' || brackets > 0)) {
            if (xml_[p] == '[') ++brackets;
            if (xml_[p] == ']' && brackets > 0) --brackets;
            ++p;
        }
        truncated_ = truncated_ || p >= xml_.size();
        pos_ = std::min(p + 1, xml_.size());
        return XmlEvent::End;
    }
    const bool closing = rest.size() > 1 && rest[1] == '/';
    size_t p = pos_ + (closing ? 2 : 1);
    const size_t nameStart = p;
    while (p < xml_.size() && IsNameByte(xml_[p])) ++p;
    if (p == nameStart) {
        text_.assign(1, '<');
        ++pos_;
        return XmlEvent::Text;
    }
    name_ = xml_.substr(nameStart, p - nameStart);
    local_ = LocalOf(name_);

    if (closing) {
        const size_t gt = xml_.find('>', p);
        truncated_ = truncated_ || gt == std::string_view::npos;
        pos_ = gt == std::string_view::npos ? xml_.size() : gt + 1;
        // An end tag closes the innermost element of its name; one that closes none is dropped.
        auto match = std::find_if(open_.rbegin(), open_.rend(),
                                  [&](const OpenElement& e) { return e.name == name_; });
        if (match == open_.rend()) return XmlEvent::End;
        // The URI is taken before the erase invalidates match. Elements left open inside the
        // matched one go with it and get no end event of their own: "<a><b></a>" reports an end
        // for a alone.
        uri_ = match->uri;
        open_.erase(match.base() - 1, open_.end());
        PopBindings();
        return XmlEvent::EndElement;
    }

    // The attributes, up to ">" or "/>"; values in either kind of quote.
    bool empty = false;
    for (;;) {
        while (p < xml_.size() && IsSpace(xml_[p])) ++p;
        if (p >= xml_.size()) {
            truncated_ = true;
            pos_ = xml_.size();
            return XmlEvent::End;
        }
        if (xml_[p] == '>') {
            ++p;
            break;
        }
        if (xml_[p] == '/') {
            ++p;
            if (p < xml_.size() && xml_[p] == '>') {
                ++p;
                empty = true;
                break;
            }
            continue;
        }
        const size_t attributeStart = p;
        while (p < xml_.size() && IsNameByte(xml_[p])) ++p;
        if (p == attributeStart) {
            ++p;  // a stray character inside the tag
            continue;
        }
        const std::string_view attributeName = xml_.substr(attributeStart, p - attributeStart);
        while (p < xml_.size() && IsSpace(xml_[p])) ++p;
        std::string_view value;
        // A name without a quoted value is kept with an empty one: a=b gives attribute a, then b,
        // both empty.
        if (p < xml_.size() && xml_[p] == '=') {
            ++p;
            while (p < xml_.size() && IsSpace(xml_[p])) ++p;
            if (p < xml_.size() && (xml_[p] == '"' || xml_[p] == '\'')) {
                const char quote = xml_[p];
                const size_t close = xml_.find(quote, p + 1);
                if (close == std::string_view::npos) {
                    truncated_ = true;
                    pos_ = xml_.size();
                    return XmlEvent::End;
                }
                value = xml_.substr(p + 1, close - p - 1);
                p = close + 1;
            }
        }
        attributes_.push_back({attributeName, value});
    }
    pos_ = p;
    open_.push_back({name_, {}});
    for (const RawAttribute& attribute : attributes_) {
        if (attribute.name == "xmlns" || attribute.name.starts_with("xmlns:")) {
            const std::string_view prefix =
                attribute.name.size() > 5 ? attribute.name.substr(6) : std::string_view();
            uriStore_.push_back(DecodeXmlText(attribute.value));
            bindings_.push_back({prefix, uriStore_.back(), open_.size()});
        }
    }
    // Resolved after the loop above because an element may use a prefix it declares itself, as in
    // <w:p xmlns:w="u">. The result is kept in open_ so that the end tag reports the same
    // namespace.
    uri_ = Resolve(PrefixOf(name_));
    open_.back().uri = uri_;
    pendingEnd_ = empty;
    return XmlEvent::StartElement;
}

}  // namespace zqf
