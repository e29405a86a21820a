// The XML scanner of the document readers: events, namespaces, entities, and damaged markup
// that must never make it fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/XmlScanner.h"

namespace zqf {
namespace {

// The events as text: "<uri|local" for a start, ">uri|local" for an end, the text in quotes.
std::vector<std::string> Events(std::string_view xml) {
    std::vector<std::string> events;
    XmlScanner scanner(xml);
    // End only stops the loop and leaves no entry, so an empty vector means the scanner reported
    // no element and no text.
    for (XmlEvent event = scanner.Next(); event != XmlEvent::End; event = scanner.Next()) {
        // An element without a namespace has an empty URI, so it shows up as "<|a".
        const std::string name =
            std::string(scanner.NamespaceUri()) + "|" + std::string(scanner.LocalName());
        if (event == XmlEvent::StartElement) events.push_back("<" + name);
        if (event == XmlEvent::EndElement) events.push_back(">" + name);
        if (event == XmlEvent::Text) events.push_back("'" + scanner.Text() + "'");
    }
    return events;
}

TEST(XmlScannerTest, ElementsTextAndNamespaces) {
    using V = std::vector<std::string>;
    // The line break after the XML declaration is a text event of its own, while the declaration
    // and the comment give none. A self-closing tag gives a start and an end. The default
    // namespace set on c replaces u:a there, but the prefix t still reaches d from the root.
    EXPECT_EQ(Events("<?xml version=\"1.0\"?>\n<!-- note --><a xmlns=\"u:a\" xmlns:t=\"u:t\">"
                     "x<t:b/>y<c xmlns=\"u:c\"><t:d>z</t:d></c></a>"),
              (V{"'\n'", "<u:a|a", "'x'", "<u:t|b", ">u:t|b", "'y'", "<u:c|c", "<u:t|d", "'z'",
                 ">u:t|d", ">u:c|c", ">u:a|a"}));
    // A prefix bound on an element is gone after it.
    EXPECT_EQ(Events("<r><p:a xmlns:p=\"u:p\"/><p:a/></r>"),
              (V{"<|r", "<u:p|a", ">u:p|a", "<|a", ">|a", ">|r"}));
}

TEST(XmlScannerTest, EntitiesReferencesAndCdata) {
    using V = std::vector<std::string>;
    // References are decoded once: "&amp;lt;" becomes "&lt;" and not "<". The unknown &nbsp;, the
    // null character &#0; and a bare ampersand stay as written. CDATA comes as a separate text
    // event with nothing decoded.
    EXPECT_EQ(Events("<a>&amp;lt; &lt;&gt;&apos;&quot; &#233;&#x159;&#X1F600; &nbsp; &#0; & x"
                     "<![CDATA[<b>&amp;</b>]]></a>"),
              (V{"<|a", "'&lt; <>'\" \xC3\xA9\xC5\x99\xF0\x9F\x98\x80 &nbsp; &#0; & x'",
                 "'<b>&amp;</b>'", ">|a"}));
    // U+110000 lies just past the last code point and U+D800 is a surrogate, so neither reference
    // names a character and both keep their spelling.
    EXPECT_EQ(DecodeXmlText("a&#x110000;b&#xD800;c"), "a&#x110000;b&#xD800;c");
}

TEST(XmlScannerTest, AttributesByNamespaceDecoded) {
    // Both c attributes share a local name and differ only by namespace; the one without a prefix
    // is found under the empty URI.
    XmlScanner scanner("<t:s xmlns:t=\"u:t\" t:c='3' c=\"plain &amp; simple\" t:e=\"\"/>");
    ASSERT_EQ(scanner.Next(), XmlEvent::StartElement);
    EXPECT_EQ(scanner.Attribute("u:t", "c"), "3");
    EXPECT_EQ(scanner.Attribute("", "c"), "plain & simple");
    // An empty value and a missing attribute both return "", so only this flag tells them apart.
    bool found = false;
    EXPECT_EQ(scanner.Attribute("u:t", "e", &found), "");
    EXPECT_TRUE(found);
    EXPECT_EQ(scanner.Attribute("u:t", "missing", &found), "");
    EXPECT_FALSE(found);
    EXPECT_EQ(scanner.Next(), XmlEvent::EndElement);
    EXPECT_EQ(scanner.Next(), XmlEvent::End);
}

TEST(XmlScannerTest, DamagedMarkupReadsOnAndEnds) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string_view xml;
        V events;
        bool truncated;
    };
    // An element left open by an outer end tag gets no end event: in "<a><b>t</a>u" only a is
    // closed. Input that breaks off inside a tag or comment counts as truncated, and an open
    // element gets no end event there either.
    const Case cases[] = {
        {"a tag cut off", "<a>text<b attr=\"x", {"<|a", "'text'"}, true},
        {"an attribute without quotes", "<a x=1 y>t</a>", {"<|a", "'t'", ">|a"}, false},
        {"a stray less-than sign", "<a>1 < 2</a>", {"<|a", "'1 '", "'<'", "' 2'", ">|a"}, false},
        {"an end tag that closes nothing", "<a></b>t</a>", {"<|a", "'t'", ">|a"}, false},
        {"an end tag that closes two", "<a><b>t</a>u", {"<|a", "<|b", "'t'", ">|a", "'u'"}, false},
        {"a comment never closed", "<a><!-- t", {"<|a"}, true},
        {"a doctype with a subset", "<!DOCTYPE a [<!ENTITY e \"x\">]><a/>", {"<|a", ">|a"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Events(c.xml), c.events);
        // Events keeps its scanner to itself, so a second one is run to End before its Truncated
        // flag is read.
        XmlScanner scanner(c.xml);
        while (scanner.Next() != XmlEvent::End) {
        }
        EXPECT_EQ(scanner.Truncated(), c.truncated);
    }
}

}  // namespace
}  // namespace zqf
