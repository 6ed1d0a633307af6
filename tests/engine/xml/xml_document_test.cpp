#include "engine/xml/xml_document.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/xml/hash_name.h"
#include "engine/xml/memory_stream.h"

namespace torvane {
namespace {

enum class Mode { Lenient, Strict };

bool ParseBytes(XmlDocument& doc, std::string_view bytes, Mode mode) {
    MemoryStream stream(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    Utf8Reader reader(stream);
    return mode == Mode::Strict ? doc.ParseChecked(reader) : doc.Parse(reader);
}

std::u16string Units(const WString& s) {
    return std::u16string(s.data(), s.size());
}

TEST(XmlDocument, EmptyElementWithAttributesInBothQuotes) {
    for (Mode mode : {Mode::Lenient, Mode::Strict}) {
        XmlDocument doc;
        ASSERT_TRUE(ParseBytes(doc, "<a x='1' y=\"two\"/>", mode));
        const XmlElement* a = doc.GetRoot();
        EXPECT_EQ(Units(a->GetName()), u"a");
        EXPECT_EQ(a->GetAttributes().size(), 2u);
        EXPECT_EQ(a->GetText().size(), 0u);
        EXPECT_TRUE(a->GetChildren().empty());

        WString value(u"default");
        EXPECT_TRUE(a->GetAttribute(WString(u"X"), value));
        EXPECT_EQ(Units(value), u"1");
        EXPECT_EQ(Units(a->GetAttributeValue(WString(u"y"))), u"two");
        // An absent attribute leaves the caller's default alone.
        value = WString(u"default");
        EXPECT_FALSE(a->GetAttribute(WString(u"z"), value));
        EXPECT_EQ(Units(value), u"default");
        EXPECT_EQ(a->GetAttributeValue(WString(u"z")).size(), 0u);
    }
}

// Which documents each parse accepts: the strict parse tests every delimiter
// that the lenient one takes on trust.
TEST(XmlDocument, WhatEachParseAccepts) {
    const struct {
        std::string_view bytes;
        bool lenient;
        bool strict;
    } cases[] = {
        {"<a/>", true, true},
        {"  \r\n\t<a/>  ", true, true},
        {"<a/>anything after the root is not read <", true, true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- made by hand -->\r\n<a/>", true, true},
        {"<a></ a >", true, true},
        // Quotes: either kind ends a value; strict wants the kind that opened it.
        {"<a x='1\"/>", true, false},
        {"<a x=1/>", false, false},
        {"<a x \"1\"/>", true, false},
        // Entities.
        {"<a>&copy;</a>", true, false},
        {"<a x=\"&bogus;\"/>", true, false},
        {"<a>&lt;", false, false},
        {"<a>&lt</a>", false, false},
        // End tags are compared only by the strict parse.
        {"<a>x</b>", true, false},
        {"<a><b></c></a>", true, false},
        {"<a><b></b></a>", true, true},
        // "/" in a start tag, processing instructions and comments.
        {"<a x=\"1\"/ >", true, false},
        {"<?xml?x<a/>", true, false},
        {"<!- c --><a/>", true, false},
        {"<!-- c --x<a/>", true, false},
        {"<a><!-- c --x</a>", true, false},
        // Where a top-level item or a name must begin.
        {"x<a/>", true, false},
        {"\xEF\xBB\xBF<a/>", true, false},
        {"<=a/>", true, false},
        {"<a><#b/></a>", true, false},
        // No root, or cut off inside it.
        {"", false, false},
        {"   ", false, false},
        {"<?xml version=\"1.0\"?>", false, false},
        {"<!-- only a comment -->", false, false},
        {"<a>", false, false},
        {"<a x=\"1", false, false},
        {"<a><b></b>", false, false},
        {"<a>text", false, false},
        {"<a></a", false, false},
        {"<a", false, false},
        // UTF-8: three bytes at most, and no cut-off sequence.
        {"<a>\xE2\x82\xAC</a>", true, true},
        {"<a>\xF0\x9F\x98\x80</a>", false, false},
        {"<a>\xE2\x82", false, false},
        {"<a>\x80</a>", false, false},
    };
    for (const auto& c : cases) {
        XmlDocument doc;
        EXPECT_EQ(ParseBytes(doc, c.bytes, Mode::Lenient), c.lenient) << c.bytes;
        EXPECT_EQ(doc.GetRoot() != nullptr, c.lenient) << c.bytes;
        EXPECT_EQ(ParseBytes(doc, c.bytes, Mode::Strict), c.strict) << c.bytes;
        EXPECT_EQ(doc.GetRoot() != nullptr, c.strict) << c.bytes;
    }
}

TEST(XmlDocument, TextRules) {
    const struct {
        std::string_view bytes;
        std::u16string text;
    } cases[] = {
        {"<a>&lt;&amp;&gt;&quot;&apos;</a>", u"<&>\"'"},
        {"<a>line1\r\n\r\nline2</a>", u"line1\nline2"},
        {"<a>one\rtwo\n\nthree\n</a>", u"one\ntwo\nthree\n"},
        {"<a>  x  </a>", u"  x  "},
        // Blanks right after a child's end or a comment are skipped.
        {"<a>x<b/>  y</a>", u"xy"},
        {"<a>x<b></b>\r\n  y<c/>z</a>", u"xyz"},
        {"<a>x<!-- note -->  y</a>", u"xy"},
        {"<a>\xE2\x82\xAC \xC3\xA9</a>", u"\u20ac \u00e9"},
        {std::string_view("<a>p\0q</a>", 10), u"pq"},
    };
    for (const auto& c : cases) {
        XmlDocument doc;
        ASSERT_TRUE(ParseBytes(doc, c.bytes, Mode::Strict)) << c.bytes;
        EXPECT_EQ(Units(doc.GetRoot()->GetText()), c.text) << c.bytes;
    }
}

TEST(XmlDocument, UnknownEntityGivesAZeroUnitInTheLenientParse) {
    XmlDocument doc;
    ASSERT_TRUE(ParseBytes(doc, "<a v=\"x&copy;y\">&copy;</a>", Mode::Lenient));
    EXPECT_EQ(Units(doc.GetRoot()->GetText()), std::u16string(1, u'\0'));
    EXPECT_EQ(Units(doc.GetRoot()->GetAttributeValue(WString(u"v"))), std::u16string(u"x\0y", 3));
}

TEST(XmlDocument, TreeKeepsDocumentOrder) {
    XmlDocument doc;
    ASSERT_TRUE(ParseBytes(doc,
                           "<Scene Name=\"menu\">\n"
                           "  <Node Name=\"a\" Xpos=\"1.5\" Ypos='-2'/>\n"
                           "  <Node Name=\"b\"><Key Time=\"0\"/><Key Time=\"1\"/></Node>\n"
                           "  <Sound name=\"click\" NAME=\"ignored\"/>\n"
                           "</Scene>\n",
                           Mode::Strict));
    const XmlElement* scene = doc.GetRoot();
    EXPECT_EQ(Units(scene->GetName()), u"Scene");
    ASSERT_EQ(scene->GetChildren().size(), 3u);
    const XmlElement& a = *scene->GetChildren()[0];
    EXPECT_EQ(Units(a.GetAttributeValue(WString(u"ypos"))), u"-2");
    EXPECT_EQ(a.GetAttributes()[0].name_hash, HashName(WString(u"Name")));
    const XmlElement& b = *scene->GetChildren()[1];
    ASSERT_EQ(b.GetChildren().size(), 2u);
    EXPECT_EQ(Units(b.GetChildren()[1]->GetAttributeValue(WString(u"Time"))), u"1");
    // The first of two attributes whose names differ only in case wins.
    EXPECT_EQ(Units(scene->GetChildren()[2]->GetAttributeValue(WString(u"Name"))), u"click");
    EXPECT_EQ(scene->GetChildren()[2]->GetAttributes().size(), 2u);
}

TEST(XmlDocument, AddedAttributesAreFoundByNameHash) {
    XmlElement element;
    element.AddAttribute(WString(u"Volume"), WString(u"80"));
    element.AddAttribute(WString(u"volume"), WString(u"10"));
    EXPECT_EQ(Units(element.GetAttributeValue(WString(u"VOLUME"))), u"80");
}

TEST(XmlDocument, FailedParseLeavesTheDocumentEmpty) {
    XmlDocument doc;
    ASSERT_TRUE(ParseBytes(doc, "<a><b/></a>", Mode::Lenient));
    EXPECT_FALSE(ParseBytes(doc, "<a><b/><c>", Mode::Lenient));
    EXPECT_EQ(doc.GetRoot(), nullptr);
    ASSERT_TRUE(ParseBytes(doc, "<a/>", Mode::Strict));
    doc.Clear();
    EXPECT_EQ(doc.GetRoot(), nullptr);
}

std::string Nested(uint32_t depth) {
    std::string s;
    for (uint32_t i = 0; i < depth; ++i) s += "<e>";
    for (uint32_t i = 0; i < depth; ++i) s += "</e>";
    return s;
}

// Nesting is bounded so that no input recurses without limit.
TEST(XmlDocument, NestingDeeperThanTheLimitFails) {
    const struct {
        uint32_t depth;
        bool ok;
    } cases[] = {{XmlDocument::MaxDepth, true}, {XmlDocument::MaxDepth + 1, false}, {200000, false}};
    for (const auto& c : cases) {
        std::string bytes = Nested(c.depth);
        for (Mode mode : {Mode::Lenient, Mode::Strict}) {
            XmlDocument doc;
            EXPECT_EQ(ParseBytes(doc, bytes, mode), c.ok) << c.depth;
        }
    }
    // Only open tags, never closed.
    XmlDocument doc;
    EXPECT_FALSE(ParseBytes(doc, std::string(300000, '<'), Mode::Lenient));
}

}  // namespace
}  // namespace torvane
