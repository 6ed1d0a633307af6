#include "engine/xml/xml_document.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

std::u16string Units(WStringView s) {
    return std::u16string(s.data(), s.size());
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
        {"<ab></a>", true, false},
        {"<a></ab>", true, false},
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

// A literal's bytes, 0 bytes included.
template <size_t N>
constexpr std::string_view WithZeros(const char (&bytes)[N]) {
    return std::string_view(bytes, N - 1);
}

// A stream that hands out its bytes a few at a time, each window in a fresh
// array that the next refill frees, so a reader that kept a pointer into an
// old window reads freed memory.
class SmallWindowStream : public ByteStream {
public:
    SmallWindowStream(std::string_view bytes, uint32_t window) : bytes_(bytes), window_(window) {}

    bool Refill() override {
        if (next_ == bytes_.size()) {
            state_ = EndOfInput;
            return false;
        }
        size_t n = std::min<size_t>(window_, bytes_.size() - next_);
        held_.assign(bytes_.begin() + next_, bytes_.begin() + next_ + n);
        std::vector<uint8_t>(held_).swap(held_);  // a new array for every window
        next_ += n;
        begin_ = cursor_ = held_.data();
        end_ = begin_ + n;
        return true;
    }

private:
    std::string_view bytes_;
    uint32_t window_;
    size_t next_ = 0;
    std::vector<uint8_t> held_;
};

// The whole tree as one string: names, attribute hashes and values, texts.
std::u16string Dump(const XmlElement* e) {
    if (e == nullptr) return u"(none)";
    std::u16string out = u"<" + Units(e->GetName());
    for (const XmlAttribute& a : e->GetAttributes()) {
        char hash[16];
        std::snprintf(hash, sizeof hash, " %08x=", a.name_hash);
        for (const char* p = hash; *p; ++p) out += char16_t(*p);
        out += Units(a.value);
    }
    out += u">" + Units(e->GetText());
    for (const auto& child : e->GetChildren()) out += Dump(child);
    return out + u"</>";
}

// Documents where ASCII runs meet other units next to every kind of token.
const std::string_view MixedDocuments[] = {
    "<Scene Name=\"level\">\r\n\t<Node Xpos=\"1\"/>\r\n\t<Text Font='main'>Score &amp; "
    "bonus</Text>\r\n</Scene>\r\n",
    "<a\xC3\xA9 x\xC3\xA9='\xC3\xA9v' y=\"v\xE2\x82\xAC\">t\xC3\xA9\r\n\xC3\xA9<b/>\xE2\x82\xAC</a\xC3\xA9>",
    WithZeros("<a \0x='1'\0 y='2'>p\0q\r\0\nr<b\0/>s</a\0>"),
    "<a>x\r\n\r\n\xC3\xA9y\n&lt;\r</a>",
    "<a v='&amp;&lt;&gt;&quot;&apos;'>&amp;\xC3\xA9&lt;</a>",
    "<a>  <!-- c\xC3\xA9 -->  t  <b x='1'  />  </ a >  ",
    "<?xml version='1.0'?>\r\n<!-- \xE2\x82\xAC -->\r\n<a x='1\"/>",
    "<a>\xE2\x82",
    "<a x='1'>\xF0\x9F\x98\x80</a>",
};

TEST(XmlDocument, NonAsciiAndZeroUnitsBesideDelimiters) {
    XmlDocument doc;
    // A non-ASCII unit in a name, an attribute name, a value, a text.
    ASSERT_TRUE(
        ParseBytes(doc, "<a\xC3\xA9 b\xC3\xA9='\xC3\xA9'>\xC3\xA9\r\n\xC3\xA9</a\xC3\xA9>", Mode::Strict));
    const XmlElement* a = doc.GetRoot();
    EXPECT_EQ(Units(a->GetName()), u"a\u00e9");
    EXPECT_EQ(Units(a->GetAttributeValue(WString(u"B\u00e9"))), u"\u00e9");
    EXPECT_EQ(Units(a->GetText()), u"\u00e9\n\u00e9");

    // A 0 unit peeked after blanks is dropped (around the "=" too); one read
    // inside a value is kept; one inside a run of line breaks ends the run.
    ASSERT_TRUE(ParseBytes(doc, WithZeros("<a \0x \0= \0'1\0'>p\r\0\nq</a>"), Mode::Strict));
    a = doc.GetRoot();
    ASSERT_EQ(a->GetAttributes().size(), 1u);
    EXPECT_EQ(Units(a->GetAttributeValue(WString(u"x"))), std::u16string(u"1\0", 2));
    EXPECT_EQ(Units(a->GetText()), u"p\n\nq");
}

// However the stream cuts its bytes into windows, both parses read the same
// tree, and leave the reader at the same place after the root.
TEST(XmlDocument, SmallStreamWindowsReadTheSameTree) {
    for (std::string_view bytes : MixedDocuments) {
        for (Mode mode : {Mode::Lenient, Mode::Strict}) {
            XmlDocument whole;
            bool whole_ok = ParseBytes(whole, bytes, mode);
            for (uint32_t window : {1u, 2u, 3u, 5u, 7u}) {
                SmallWindowStream stream(bytes, window);
                Utf8Reader reader(stream);
                XmlDocument doc;
                bool ok = mode == Mode::Strict ? doc.ParseChecked(reader) : doc.Parse(reader);
                EXPECT_EQ(ok, whole_ok) << bytes << " window " << window;
                EXPECT_EQ(Dump(doc.GetRoot()), Dump(whole.GetRoot())) << bytes << " window " << window;
            }
        }
    }
}

TEST(XmlDocument, ReaderStopsJustAfterTheRootsTrailingBlanks) {
    for (uint32_t window : {1u, 3u, 64u}) {
        SmallWindowStream stream("<a><b/></a> \r\n z", window);
        Utf8Reader reader(stream);
        XmlDocument doc;
        ASSERT_TRUE(doc.Parse(reader));
        char16_t unit = 0;
        EXPECT_TRUE(reader.ReadChar(unit).IsGood());
        EXPECT_EQ(unit, u'z');
    }
}

// The tree's names, texts and values live in the document's blocks; what a
// caller copies out is its own and stays when the document is parsed again
// or gone.
TEST(XmlDocument, CopiedValuesOutliveTheirDocument) {
    WString name, text, value, absent(u"kept");
    {
        XmlDocument doc;
        ASSERT_TRUE(ParseBytes(doc, "<a_long_element_name key='a value longer than seven units'>a text as long</a_long_element_name>",
                               Mode::Strict));
        const XmlElement* root = doc.GetRoot();
        name = root->GetName();
        text = root->GetText();
        ASSERT_TRUE(root->GetAttribute(WString(u"key"), value));
        EXPECT_FALSE(root->GetAttribute(WString(u"none"), absent));
        // A second parse drops the first tree's blocks.
        ASSERT_TRUE(ParseBytes(doc, "<b x='overwriting what the first tree held, if it were still there'/>",
                               Mode::Lenient));
    }
    EXPECT_EQ(Units(name), u"a_long_element_name");
    EXPECT_EQ(Units(text), u"a text as long");
    EXPECT_EQ(Units(value), u"a value longer than seven units");
    EXPECT_EQ(Units(absent), u"kept");
}

std::u16string Widened(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// Many elements, each with its name, attributes and text, fill many blocks
// of both kinds; every one reads back whole.
TEST(XmlDocument, LargeTreesSpanManyBlocks) {
    constexpr int Count = 10000;
    std::string bytes = "<root>\r\n";
    for (int i = 0; i < Count; ++i) {
        std::string n = std::to_string(i);
        bytes += "\t<item" + n + " index=\"" + n + "\" label='label number " + n + " &amp; more'>text " + n +
                 " \xC3\xA9</item" + n + ">\r\n";
    }
    bytes += "</root>";
    for (Mode mode : {Mode::Lenient, Mode::Strict}) {
        XmlDocument doc;
        ASSERT_TRUE(ParseBytes(doc, bytes, mode));
        auto children = doc.GetRoot()->GetChildren();
        ASSERT_EQ(children.size(), size_t{Count});
        for (int i = 0; i < Count; ++i) {
            std::string n = std::to_string(i);
            const XmlElement& item = *children[i];
            ASSERT_EQ(Units(item.GetName()), Widened("item" + n));
            ASSERT_EQ(Units(item.GetAttributeValue(WString(u"index"))), Widened(n));
            ASSERT_EQ(Units(item.GetAttributeValue(WString(u"label"))), Widened("label number " + n + " & more"));
            ASSERT_EQ(Units(item.GetText()), Widened("text " + n + " ") + u"\u00e9");
        }
    }
}

// Single names, values, texts and attribute lists far larger than a block,
// read whole and through small windows.
TEST(XmlDocument, LongRunsCrossBlockBoundaries) {
    std::string long_name(5000, 'n');
    std::string value, text;
    std::u16string value_units, text_units;
    for (int i = 0; i < 30000; ++i) {
        value += "v" + std::to_string(i % 10);
        value_units += u"v" + Widened(std::to_string(i % 10));
        if (i % 1000 == 0) {
            value += "&quot;\xE2\x82\xAC";
            value_units += u"\"\u20ac";
        }
        text += "t" + std::to_string(i % 7) + "\r\n";
        text_units += u"t" + Widened(std::to_string(i % 7)) + u"\n";
    }
    std::string many_attributes = "<m";
    for (int i = 0; i < 2000; ++i) many_attributes += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    many_attributes += "/>";
    std::string pieces = "<t>";
    std::u16string pieces_text;
    for (int i = 0; i < 3000; ++i) {
        pieces += "piece" + std::to_string(i) + (i % 2 ? "<c/>" : "<!-- c -->");
        pieces_text += Widened("piece" + std::to_string(i));
    }
    pieces += "</t>";

    const std::string one = "<" + long_name + " v='" + value + "'>" + text + "</" + long_name + ">";
    for (uint32_t window : {0u, 5u, 64u}) {
        auto parse = [window](XmlDocument& doc, const std::string& bytes) {
            if (window == 0) return ParseBytes(doc, bytes, Mode::Strict);
            SmallWindowStream stream(bytes, window);
            Utf8Reader reader(stream);
            return doc.ParseChecked(reader);
        };
        XmlDocument doc;
        ASSERT_TRUE(parse(doc, one)) << window;
        EXPECT_EQ(Units(doc.GetRoot()->GetName()), Widened(long_name));
        EXPECT_EQ(Units(doc.GetRoot()->GetAttributeValue(WString(u"V"))), value_units);
        EXPECT_EQ(Units(doc.GetRoot()->GetText()), text_units);

        ASSERT_TRUE(parse(doc, many_attributes)) << window;
        auto attributes = doc.GetRoot()->GetAttributes();
        ASSERT_EQ(attributes.size(), 2000u);
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(attributes[i].name_hash, HashName(WString(Widened("a" + std::to_string(i)).c_str())));
            ASSERT_EQ(Units(attributes[i].value), Widened(std::to_string(i)));
        }

        ASSERT_TRUE(parse(doc, pieces)) << window;
        EXPECT_EQ(doc.GetRoot()->GetChildren().size(), 1500u);
        EXPECT_EQ(Units(doc.GetRoot()->GetText()), pieces_text);
    }
}

}  // namespace
}  // namespace torvane
