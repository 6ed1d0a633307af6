#include "engine/xml/xml_document.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/xml/hash_name.h"

namespace torvane {

// Elements are built in place in a document's blocks and dropped with them,
// never destroyed one by one.
static_assert(std::is_trivially_destructible_v<XmlElement>);
static_assert(std::is_trivially_copyable_v<XmlAttribute>);

// Fills in the elements that the parser places in a document's blocks.
class XmlTreeBuilder {
public:
    static XmlElement* Create(void* at) { return new (at) XmlElement(); }
    static void SetName(XmlElement& element, WStringView name) { element.name_ = name; }
    static void SetText(XmlElement& element, WStringView text) { element.text_ = text; }
    static void SetAttributes(XmlElement& element, const XmlAttribute* attributes, uint32_t count) {
        element.attributes_ = attributes;
        element.attribute_count_ = count;
    }
    static void SetChildren(XmlElement& element, const XmlElement* const* children, uint32_t count) {
        element.children_ = children;
        element.child_count_ = count;
    }
};

namespace {

// Everything placed in the node blocks keeps this alignment, so one bump
// pointer serves elements, attribute records and child arrays.
constexpr size_t NodeAlign = 8;
static_assert(alignof(XmlElement) <= NodeAlign && sizeof(XmlElement) % NodeAlign == 0);
static_assert(alignof(XmlAttribute) <= NodeAlign && sizeof(XmlAttribute) % NodeAlign == 0);
static_assert(sizeof(const XmlElement*) % NodeAlign == 0);

// What an ASCII byte may be when taken in a run; bytes of 0x80 and above
// belong to no class and go through the decoder.
enum : uint8_t { Blank = 1, NameChar = 2, ValueChar = 4, TextChar = 8 };

constexpr std::array<uint8_t, 256> MakeByteClasses() {
    std::array<uint8_t, 256> classes{};
    for (int b = 0; b < 0x80; ++b) {
        char16_t c = static_cast<char16_t>(b);
        uint8_t bits = 0;
        if (XmlIsBlank(c)) bits |= Blank;
        if (XmlIsNameChar(c)) bits |= NameChar;
        if (c != u'"' && c != u'\'' && c != u'&') bits |= ValueChar;
        if (c != u'<' && c != u'&' && c != u'\r' && c != u'\n' && c != 0) bits |= TextChar;
        classes[b] = bits;
    }
    return classes;
}

constexpr std::array<uint8_t, 256> ByteClass = MakeByteClasses();

#if defined(__SSE2__)
// A bit for each of 16 bytes that is not of the class: the bytes that end a
// run of value or text units.
template <uint8_t Class>
uint32_t RunEnds(__m128i bytes) {
    auto is = [bytes](char b) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(b)); };
    __m128i ends;
    if constexpr (Class == ValueChar) {
        ends = _mm_or_si128(_mm_or_si128(is('"'), is('\'')), is('&'));
    } else {
        static_assert(Class == TextChar);
        ends = _mm_or_si128(_mm_or_si128(is('<'), is('&')), _mm_or_si128(is('\r'), is('\n')));
        ends = _mm_or_si128(ends, is(0));
    }
    // The top bit of a byte of 0x80 and above marks it too.
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(ends, bytes)));
}

// Writes 16 bytes as 16 units.
void StoreWide(char16_t* out, __m128i bytes) {
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
}
#endif

// One parse over a reader into a document's blocks. Every read that fails
// (end of input, invalid UTF-8) fails the parse; the strict form adds its
// tests where `Strict` is set. A failed parse leaves what it built for the
// caller to drop with the blocks.
//
// Each step first takes what it can straight from the bytes of the stream's
// window while they are ASCII, and hands anything else (a byte of 0x80 and
// above, a 0 byte where a peek would drop it, the end of the window) to the
// unit-by-unit path, which follows the character rules one unit at a time. A
// fast step only ends where the unit-by-unit path would have peeked an ASCII
// unit: that unit stays unread in the window instead of pending in the
// reader, which the next read cannot tell apart.
//
// Names, values and texts are written, widened once, straight into the unit
// blocks as one open run at a time; elements, attribute records and child
// arrays go into the node blocks.
template <bool Strict>
class XmlParser {
public:
    XmlParser(Utf8Reader& reader, XmlBlocks& blocks) : in_(reader), blocks_(blocks) {}

    const XmlElement* ParseDocument() {
        char16_t c;
        if (!SkipBlanks() || !Read(c)) return nullptr;
        if (Strict && c != u'<') return nullptr;
        for (;;) {
            if (!Read(c)) return nullptr;
            if (c == u'?') {
                if (!SkipProcessingInstruction()) return nullptr;
            } else if (c == u'!') {
                if (!SkipComment()) return nullptr;
            } else {
                break;
            }
            if (!SkipBlanks() || !Read(c)) return nullptr;
            if (Strict && c != u'<') return nullptr;
        }
        return ParseElement(c, 1);
    }

private:
    // --- The open run of units at the top of the unit blocks.

    // Room for n more units, moving the run to a new block when the current
    // one is full; a long run grows its block geometrically. No block holds
    // more units than a string can count, so no run outgrows its size field.
    void Room(size_t n) {
        if (static_cast<size_t>(units_end_ - out_) < n) MoveRun(n);
    }
    void MoveRun(size_t n) {
        size_t length = static_cast<size_t>(out_ - run_);
        if (length + n >= MaxRun) throw std::bad_alloc();
        size_t taken;
        std::byte* block = blocks_.Take(std::min(2 * length + n, MaxRun) * sizeof(char16_t), taken);
        auto* units = reinterpret_cast<char16_t*>(block);
        if (length != 0) std::memcpy(units, run_, length * sizeof(char16_t));
        run_ = units;
        out_ = units + length;
        units_end_ = units + std::min(taken / sizeof(char16_t), MaxRun);
    }
    void Put(char16_t unit) {
        Room(1);
        *out_++ = unit;
    }
    void Widen(const uint8_t* bytes, size_t count) {
        Room(count);
        const uint8_t* end = bytes + count;
#if defined(__SSE2__)
        for (; end - bytes >= 16; bytes += 16, out_ += 16) {
            StoreWide(out_, _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
        }
#endif
        while (bytes != end) *out_++ = *bytes++;
    }
    // Widens the bytes from p while they are of the class and returns where
    // that ends (at `end` at the latest).
    template <uint8_t Class>
    const uint8_t* TakeRun(const uint8_t* p, const uint8_t* end) {
#if defined(__SSE2__)
        while (end - p >= 16) {
            Room(16);
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            StoreWide(out_, bytes);
            if (uint32_t ends = RunEnds<Class>(bytes)) {
                uint32_t n = static_cast<uint32_t>(__builtin_ctz(ends));
                out_ += n;
                return p + n;
            }
            out_ += 16;
            p += 16;
        }
#endif
        const uint8_t* q = p;
        while (q != end && (ByteClass[*q] & Class)) ++q;
        Widen(p, static_cast<size_t>(q - p));
        return q;
    }
    // Closes the run: its units, which stay where they are.
    WStringView Finish() {
        if (out_ == run_) return {};
        WStringView units(run_, static_cast<uint32_t>(out_ - run_));
        run_ = out_;
        return units;
    }
    // Forgets what the run took so far.
    void Drop() { out_ = run_; }

    // --- The node blocks.

    void* TakeNodes(size_t bytes) {
        if (static_cast<size_t>(nodes_end_ - nodes_) < bytes) NewNodeBlock(bytes);
        void* at = nodes_;
        nodes_ += bytes;
        return at;
    }
    void NewNodeBlock(size_t bytes) {
        size_t taken;
        nodes_ = blocks_.Take(bytes, taken);
        nodes_end_ = nodes_ + taken;
    }

    // The attribute records of a start tag grow in place at the top of the
    // node blocks (nothing else takes node memory inside a start tag).
    void BeginAttributes() {
        attributes_ = reinterpret_cast<XmlAttribute*>(nodes_);
        attribute_count_ = 0;
    }
    void AddAttribute(uint32_t name_hash, WStringView value) {
        std::byte* next = reinterpret_cast<std::byte*>(attributes_ + attribute_count_);
        if (static_cast<size_t>(nodes_end_ - next) < sizeof(XmlAttribute)) MoveAttributes();
        new (attributes_ + attribute_count_) XmlAttribute{name_hash, value};
        ++attribute_count_;
    }
    void MoveAttributes() {
        size_t bytes = size_t{attribute_count_} * sizeof(XmlAttribute);
        NewNodeBlock(2 * bytes + 4 * sizeof(XmlAttribute));
        if (bytes != 0) std::memcpy(nodes_, attributes_, bytes);
        attributes_ = reinterpret_cast<XmlAttribute*>(nodes_);
    }
    void EndAttributes(XmlElement& element) {
        if (attribute_count_ == 0) return;
        XmlTreeBuilder::SetAttributes(element, attributes_, attribute_count_);
        nodes_ = reinterpret_cast<std::byte*>(attributes_ + attribute_count_);
    }

    // --- Reading.

    // The unread ASCII bytes of the window: [begin, end), empty while the
    // reader holds a pending unit or is not good.
    struct Window {
        const uint8_t* begin;
        const uint8_t* end;
    };
    Window Bytes() const { return {in_.AsciiBegin(), in_.AsciiEnd()}; }
    void Consume(const uint8_t* from, const uint8_t* to) { in_.SkipAscii(static_cast<uint32_t>(to - from)); }
    // An ASCII unit that a peek would keep pending: it may end a fast step.
    static bool PlainAscii(const uint8_t* p, const uint8_t* end) { return p != end && *p != 0 && *p < 0x80; }

    bool Read(char16_t& c) {
        Window w = Bytes();
        if (w.begin != w.end && *w.begin < 0x80) {
            c = *w.begin;
            in_.SkipAscii(1);
            return true;
        }
        return in_.ReadChar(c).IsGood();
    }
    bool Peek(char16_t& c) { return in_.PeekChar(c).IsGood(); }

    static bool IsBlankByte(uint8_t b) { return ByteClass[b] & Blank; }
    static bool IsNameByte(uint8_t b) { return ByteClass[b] & NameChar; }

    // Leaves the first other unit unread or pending; false at the end of input.
    bool SkipBlanks() {
        Window w = Bytes();
        const uint8_t* p = w.begin;
        while (p != w.end && IsBlankByte(*p)) ++p;
        Consume(w.begin, p);
        if (PlainAscii(p, w.end)) return true;
        return SkipBlanksPeeking();
    }

    // The same, always leaving the other unit pending in the reader, as the
    // reader is left after the root element.
    bool SkipBlanksPeeking() {
        char16_t c;
        for (;;) {
            Window w = Bytes();
            const uint8_t* p = w.begin;
            while (p != w.end && IsBlankByte(*p)) ++p;
            Consume(w.begin, p);
            if (!Peek(c)) return false;
            if (!XmlIsBlank(c)) return true;
            Read(c);
        }
    }

    // Appends name characters to the run; with a hasher, hashes them instead.
    bool ReadName(NameHasher* hasher = nullptr) {
        char16_t c;
        for (bool first = true;; first = false) {
            Window w = Bytes();
            const uint8_t* p = w.begin;
            while (p != w.end && IsNameByte(*p)) ++p;
            if (hasher != nullptr) {
                for (const uint8_t* b = w.begin; b != p; ++b) hasher->Add(*b);
            } else {
                Widen(w.begin, static_cast<size_t>(p - w.begin));
            }
            Consume(w.begin, p);
            if (first && PlainAscii(p, w.end)) return true;
            if (!Peek(c)) return false;
            if (!XmlIsNameChar(c)) return true;
            Read(c);
            if (hasher != nullptr) {
                hasher->Add(c);
            } else {
                Put(c);
            }
        }
    }

    // After "<?": up to the first "?" and the unit after it.
    bool SkipProcessingInstruction() {
        char16_t c;
        do {
            if (!Read(c)) return false;
        } while (c != u'?');
        if (!Read(c)) return false;
        return !Strict || c == u'>';
    }

    // After "<!": two units ("--"), up to two "-" in a row, one unit (">").
    bool SkipComment() {
        char16_t a, b;
        if (!Read(a) || !Read(b)) return false;
        if (Strict && (a != u'-' || b != u'-')) return false;
        int dashes = 0;
        while (dashes < 2) {
            if (!Read(a)) return false;
            dashes = a == u'-' ? dashes + 1 : 0;
        }
        if (!Read(a)) return false;
        return !Strict || a == u'>';
    }

    // After "&": the units up to ";" name the entity. An unknown name gives
    // the unit 0 (and fails the strict parse).
    bool DecodeEntity(char16_t& unit) {
        char16_t name[4];
        uint32_t length = 0;
        char16_t c;
        for (;;) {
            if (!Read(c)) return false;
            if (c == u';') break;
            if (length < 4) name[length] = c;
            ++length;
        }
        auto is = [&](const char16_t* known, uint32_t n) {
            if (length != n) return false;
            for (uint32_t i = 0; i < n; ++i) {
                if (name[i] != known[i]) return false;
            }
            return true;
        };
        if (is(u"amp", 3)) {
            unit = u'&';
        } else if (is(u"lt", 2)) {
            unit = u'<';
        } else if (is(u"gt", 2)) {
            unit = u'>';
        } else if (is(u"quot", 4)) {
            unit = u'"';
        } else if (is(u"apos", 4)) {
            unit = u'\'';
        } else {
            if (Strict) return false;
            unit = 0;
        }
        return true;
    }

    // Writes a quoted value into the run. Either quote ends the value; the
    // strict parse wants the opening kind.
    bool ReadQuotedValue() {
        char16_t quote, c;
        if (!Read(quote)) return false;
        if (Strict && quote != u'"' && quote != u'\'') return false;
        for (;;) {
            Window w = Bytes();
            const uint8_t* p = TakeRun<ValueChar>(w.begin, w.end);
            if (p != w.end && (*p == u'"' || *p == u'\'')) {
                Consume(w.begin, p + 1);
                return !Strict || *p == quote;
            }
            Consume(w.begin, p);
            if (!Read(c)) return false;
            if (c == u'"' || c == u'\'') return !Strict || c == quote;
            if (c == u'&' && !DecodeEntity(c)) return false;
            Put(c);
        }
    }

    static bool IsLineBreakByte(uint8_t b) { return b == '\r' || b == '\n'; }

    // Reads text up to the next "<", which stays unread or pending, as one
    // run. Entities are decoded and each run of line breaks becomes one line
    // feed.
    bool ReadText(WStringView& text) {
        char16_t c;
        for (;;) {
            Window w = Bytes();
            const uint8_t* p = TakeRun<TextChar>(w.begin, w.end);
            Consume(w.begin, p);
            if (p != w.end) {
                if (*p == u'<') break;
                // A run of line breaks is taken here only when what ends it
                // is in the window too; else the unit-by-unit path takes it whole.
                if (IsLineBreakByte(*p)) {
                    const uint8_t* q = p + 1;
                    while (q != w.end && IsLineBreakByte(*q)) ++q;
                    if (PlainAscii(q, w.end)) {
                        Consume(p, q);
                        Put(u'\n');
                        continue;
                    }
                }
            }
            if (!Peek(c)) return false;
            if (c == u'<') break;
            if (c == 0) continue;  // a peeked 0 unit is dropped
            Read(c);
            if (c == u'&') {
                if (!DecodeEntity(c)) return false;
            } else if (c == u'\r' || c == u'\n') {
                for (;;) {
                    if (!Peek(c)) return false;
                    if (c != u'\r' && c != u'\n') break;
                    Read(c);
                }
                c = u'\n';
            }
            Put(c);
        }
        text = Finish();
        return true;
    }

    // What a step over a start tag took straight from the window.
    enum class TagStep { Nothing, Attribute, End, EmptyEnd };

    // Takes the next item of a start tag: one whole attribute (blanks, name,
    // blanks, "=", blanks, a quoted value without entities), or the ">" or
    // "/>" that ends the tag, when all of it lies in the window as ASCII that
    // the unit-by-unit path would read the same way. Else it takes nothing
    // and leaves the item to that path.
    TagStep TakeStartTagStep() {
        Window w = Bytes();
        const uint8_t* p = w.begin;
        const uint8_t* end = w.end;
        while (p != end && IsBlankByte(*p)) ++p;
        if (!PlainAscii(p, end)) return TagStep::Nothing;
        if (*p == u'>') {
            Consume(w.begin, p + 1);
            return TagStep::End;
        }
        if (*p == u'/') {
            if (p + 1 == end || p[1] != u'>') return TagStep::Nothing;
            Consume(w.begin, p + 2);
            return TagStep::EmptyEnd;
        }
        NameHasher hasher = fresh_hasher_;
        hasher.Add(*p++);
        while (p != end && IsNameByte(*p)) hasher.Add(*p++);
        while (p != end && IsBlankByte(*p)) ++p;
        if (!PlainAscii(p, end) || (Strict && *p != u'=')) return TagStep::Nothing;
        ++p;
        while (p != end && IsBlankByte(*p)) ++p;
        if (!PlainAscii(p, end)) return TagStep::Nothing;
        uint8_t quote = *p++;
        if (Strict && quote != u'"' && quote != u'\'') return TagStep::Nothing;
        // The value is widened into the run before its end is known; when
        // the step does not hold, those units are forgotten.
        p = TakeRun<ValueChar>(p, end);
        if (p == end || (*p != u'"' && *p != u'\'') || (Strict && *p != quote)) {
            Drop();
            return TagStep::Nothing;
        }
        AddAttribute(hasher.Result(), Finish());
        Consume(w.begin, p + 1);
        return TagStep::Attribute;
    }

    // After the end of an element: blanks, leaving the reader after the root
    // as the unit-by-unit rules leave it.
    void SkipBlanksAfter(uint32_t depth) {
        if (depth == 1) {
            SkipBlanksPeeking();  // the end of input may follow the root
        } else {
            SkipBlanks();
        }
    }

    // Reads the end tag's name up to ">", blanks dropped; only the strict
    // parse compares it with the element's name.
    bool ReadEndTag(WStringView name) {
        size_t matched = 0;
        bool same = true;
        auto match = [&](char16_t unit) {
            same = same && matched < name.size() && name[static_cast<uint32_t>(matched)] == unit;
            ++matched;
        };
        Window w = Bytes();
        const uint8_t* p = w.begin;
        while (p != w.end && *p != u'>' && *p < 0x80) {
            if (Strict && !IsBlankByte(*p)) match(*p);
            ++p;
        }
        bool closed = p != w.end && *p == u'>';
        Consume(w.begin, closed ? p + 1 : p);
        char16_t c;
        while (!closed) {
            if (!Read(c)) return false;
            if (c == u'>') break;
            if (Strict && !XmlIsBlank(c)) match(c);
        }
        return !Strict || (same && matched == name.size());
    }

    XmlElement* ParseElement(char16_t first, uint32_t depth) {
        if (depth > XmlDocument::MaxDepth) return nullptr;
        if (Strict && !XmlIsNameChar(first)) return nullptr;
        XmlElement* element = XmlTreeBuilder::Create(TakeNodes(sizeof(XmlElement)));
        Put(first);
        if (!ReadName()) return nullptr;
        WStringView name = Finish();
        XmlTreeBuilder::SetName(*element, name);

        BeginAttributes();
        char16_t c;
        bool empty = false;
        for (;;) {
            TagStep step = TakeStartTagStep();
            if (step == TagStep::Attribute) continue;
            if (step == TagStep::End) break;
            empty = step == TagStep::EmptyEnd;
            if (!empty) {
                if (!SkipBlanks() || !Read(c)) return nullptr;
                if (c == u'>') break;
                if (c == u'/') {
                    if (!Read(c)) return nullptr;
                    if (Strict && c != u'>') return nullptr;
                    empty = true;
                }
            }
            if (empty) break;
            NameHasher hasher = fresh_hasher_;
            hasher.Add(c);
            if (!ReadName(&hasher) || !SkipBlanks() || !Read(c)) return nullptr;
            if (Strict && c != u'=') return nullptr;
            if (!SkipBlanks() || !ReadQuotedValue()) return nullptr;
            AddAttribute(hasher.Result(), Finish());
        }
        EndAttributes(*element);
        if (empty) {
            SkipBlanksAfter(depth);
            return element;
        }

        // The text is the text before the first child followed by the text
        // after each child or comment; the pieces are joined only when more
        // than one holds units.
        WStringView text;
        if (!ReadText(text)) return nullptr;
        size_t child_base = children_.size();
        size_t piece_base = pieces_.size();
        for (;;) {
            char16_t open;
            if (!Read(open) || !Read(c)) return nullptr;
            if (c == u'/') break;
            if (c == u'!') {
                if (!SkipComment() || !SkipBlanks()) return nullptr;
            } else {
                XmlElement* child = ParseElement(c, depth + 1);
                if (child == nullptr) return nullptr;
                children_.push_back(child);
            }
            WStringView more;
            if (!ReadText(more)) return nullptr;
            if (more.empty()) continue;
            if (text.empty()) {
                text = more;
            } else {
                if (pieces_.size() == piece_base) pieces_.push_back(text);
                pieces_.push_back(more);
            }
        }
        if (pieces_.size() != piece_base) text = JoinPieces(piece_base);
        XmlTreeBuilder::SetText(*element, text);

        if (size_t count = children_.size() - child_base) {
            auto* children = static_cast<const XmlElement**>(TakeNodes(count * sizeof(const XmlElement*)));
            std::memcpy(children, children_.data() + child_base, count * sizeof(const XmlElement*));
            XmlTreeBuilder::SetChildren(*element, children, static_cast<uint32_t>(count));
            children_.resize(child_base);
        }

        if (!ReadEndTag(name)) return nullptr;
        SkipBlanksAfter(depth);
        return element;
    }

    // The pieces from `base` up as one run; they leave the stack.
    WStringView JoinPieces(size_t base) {
        size_t total = 0;
        for (size_t i = base; i < pieces_.size(); ++i) total += pieces_[i].size();
        Room(total);
        for (size_t i = base; i < pieces_.size(); ++i) {
            std::memcpy(out_, pieces_[i].data(), pieces_[i].size() * sizeof(char16_t));
            out_ += pieces_[i].size();
        }
        pieces_.resize(base);
        return Finish();
    }

    static constexpr size_t MaxRun = UINT32_MAX - 1;

    Utf8Reader& in_;
    XmlBlocks& blocks_;
    const NameHasher fresh_hasher_{0};

    // The open run: [run_, out_) written, room up to units_end_.
    char16_t* run_ = nullptr;
    char16_t* out_ = nullptr;
    char16_t* units_end_ = nullptr;
    // The free part of the current node block.
    std::byte* nodes_ = nullptr;
    std::byte* nodes_end_ = nullptr;
    XmlAttribute* attributes_ = nullptr;
    uint32_t attribute_count_ = 0;

    // The children of every open element, each element's above its parent's.
    std::vector<const XmlElement*> children_;
    // The text pieces of open elements with more than one, likewise.
    std::vector<WStringView> pieces_;
};

}  // namespace

bool XmlDocument::Parse(Utf8Reader& reader) {
    Clear();
    root_ = XmlParser<false>(reader, blocks_).ParseDocument();
    if (root_ == nullptr) Clear();
    return root_ != nullptr;
}

bool XmlDocument::ParseChecked(Utf8Reader& reader) {
    Clear();
    root_ = XmlParser<true>(reader, blocks_).ParseDocument();
    if (root_ == nullptr) Clear();
    return root_ != nullptr;
}

}  // namespace torvane
