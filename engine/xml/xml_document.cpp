#include "engine/xml/xml_document.h"

#include <array>
#include <cstring>
#include <vector>

#include "engine/xml/hash_name.h"

namespace torvane {

namespace {

// A growable run of code units that, unlike a vector, does not clear what it
// is about to overwrite.
class UnitBuffer {
public:
    UnitBuffer() : units_(new char16_t[256]), capacity_(256) {}

    void clear() { size_ = 0; }
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    const char16_t* data() const { return units_.get(); }
    char16_t operator[](size_t i) const { return units_[i]; }

    void push_back(char16_t unit) {
        if (size_ == capacity_) Grow(size_ + 1);
        units_[size_++] = unit;
    }
    void AppendBytes(const uint8_t* bytes, uint32_t count) {
        if (capacity_ - size_ < count) Grow(size_ + count);
        char16_t* out = units_.get() + size_;
        for (uint32_t i = 0; i < count; ++i) out[i] = bytes[i];
        size_ += count;
    }

private:
    void Grow(size_t needed) {
        size_t capacity = capacity_ * 2 > needed ? capacity_ * 2 : needed;
        std::unique_ptr<char16_t[]> units(new char16_t[capacity]);
        std::memcpy(units.get(), units_.get(), size_ * sizeof(char16_t));
        units_ = std::move(units);
        capacity_ = capacity;
    }

    std::unique_ptr<char16_t[]> units_;
    size_t size_ = 0;
    size_t capacity_;
};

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

// An attribute read but not yet stored: its value is a run of `values`.
struct PendingAttribute {
    uint32_t name_hash;
    uint32_t offset;
    uint32_t length;
};

// What a parse gathers before it stores it in the tree.
struct ParseScratch {
    UnitBuffer units;
    UnitBuffer values;
    std::vector<PendingAttribute> attributes;
    // The children of every open element, each element's above its parent's.
    std::vector<std::unique_ptr<XmlElement>> children;
};

// One parse over a reader. Every read that fails (end of input, invalid
// UTF-8) fails the parse; the strict form adds its tests where `Strict` is set.
//
// Each step first takes what it can straight from the bytes of the stream's
// window while they are ASCII, and hands anything else (a byte of 0x80 and
// above, a 0 byte where a peek would drop it, the end of the window) to the
// unit-by-unit path, which follows the character rules one unit at a time. A
// fast step only ends where the unit-by-unit path would have peeked an ASCII
// unit: that unit stays unread in the window instead of pending in the
// reader, which the next read cannot tell apart.
template <bool Strict>
class XmlParser {
public:
    XmlParser(Utf8Reader& reader, ParseScratch& scratch)
        : in_(reader),
          scratch_(scratch.units),
          values_(scratch.values),
          pending_attributes_(scratch.attributes),
          children_(scratch.children) {}

    std::unique_ptr<XmlElement> ParseDocument() {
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

    // Takes the ASCII bytes that follow while keep(byte) holds, handing each
    // run to sink(first, count); the unit that ends the run is left for the
    // unit-by-unit path.
    template <class Keep, class Sink>
    void TakeAscii(Keep keep, Sink sink) {
        Window w = Bytes();
        const uint8_t* p = w.begin;
        while (p != w.end && keep(*p)) ++p;
        if (p != w.begin) {
            sink(w.begin, static_cast<uint32_t>(p - w.begin));
            Consume(w.begin, p);
        }
    }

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
            TakeAscii([](uint8_t b) { return IsBlankByte(b); }, [](const uint8_t*, uint32_t) {});
            if (!Peek(c)) return false;
            if (!XmlIsBlank(c)) return true;
            Read(c);
        }
    }

    // Appends name characters to the scratch buffer.
    bool ReadName() {
        Window w = Bytes();
        const uint8_t* p = w.begin;
        while (p != w.end && IsNameByte(*p)) ++p;
        scratch_.AppendBytes(w.begin, static_cast<uint32_t>(p - w.begin));
        Consume(w.begin, p);
        if (PlainAscii(p, w.end)) return true;
        char16_t c;
        for (;;) {
            TakeAscii([](uint8_t b) { return IsNameByte(b); },
                      [this](const uint8_t* b, uint32_t n) { scratch_.AppendBytes(b, n); });
            if (!Peek(c)) return false;
            if (!XmlIsNameChar(c)) return true;
            Read(c);
            scratch_.push_back(c);
        }
    }

    // The same, hashing the units instead of keeping them.
    bool ReadName(NameHasher& hasher) {
        auto hash = [&hasher](const uint8_t* b, uint32_t n) {
            for (uint32_t i = 0; i < n; ++i) hasher.Add(b[i]);
        };
        Window w = Bytes();
        const uint8_t* p = w.begin;
        while (p != w.end && IsNameByte(*p)) ++p;
        hash(w.begin, static_cast<uint32_t>(p - w.begin));
        Consume(w.begin, p);
        if (PlainAscii(p, w.end)) return true;
        char16_t c;
        for (;;) {
            TakeAscii([](uint8_t b) { return IsNameByte(b); }, hash);
            if (!Peek(c)) return false;
            if (!XmlIsNameChar(c)) return true;
            Read(c);
            hasher.Add(c);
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

    // Appends a quoted value to `values_`. Either quote ends the value; the
    // strict parse wants the opening kind.
    bool ReadQuotedValue() {
        char16_t quote, c;
        if (!Read(quote)) return false;
        if (Strict && quote != u'"' && quote != u'\'') return false;
        for (;;) {
            Window w = Bytes();
            const uint8_t* p = w.begin;
            while (p != w.end && (ByteClass[*p] & ValueChar)) ++p;
            values_.AppendBytes(w.begin, static_cast<uint32_t>(p - w.begin));
            if (p != w.end && (*p == u'"' || *p == u'\'')) {
                Consume(w.begin, p + 1);
                return !Strict || *p == quote;
            }
            Consume(w.begin, p);
            if (!Read(c)) return false;
            if (c == u'"' || c == u'\'') return !Strict || c == quote;
            if (c == u'&' && !DecodeEntity(c)) return false;
            values_.push_back(c);
        }
    }

    static bool IsLineBreakByte(uint8_t b) { return b == '\r' || b == '\n'; }

    // Appends text up to the next "<", which stays unread or pending.
    // Entities are decoded and each run of line breaks becomes one line feed.
    bool ReadText(WString& text) {
        scratch_.clear();
        char16_t c;
        for (;;) {
            Window w = Bytes();
            const uint8_t* p = w.begin;
            while (p != w.end && (ByteClass[*p] & TextChar)) ++p;
            scratch_.AppendBytes(w.begin, static_cast<uint32_t>(p - w.begin));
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
                        scratch_.push_back(u'\n');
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
            scratch_.push_back(c);
        }
        if (!scratch_.empty()) text.Append(scratch_.data(), static_cast<uint32_t>(scratch_.size()));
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
        NameHasher hasher;
        hasher.Add(*p++);
        while (p != end && IsNameByte(*p)) hasher.Add(*p++);
        while (p != end && IsBlankByte(*p)) ++p;
        if (!PlainAscii(p, end) || (Strict && *p != u'=')) return TagStep::Nothing;
        ++p;
        while (p != end && IsBlankByte(*p)) ++p;
        if (!PlainAscii(p, end)) return TagStep::Nothing;
        uint8_t quote = *p++;
        if (Strict && quote != u'"' && quote != u'\'') return TagStep::Nothing;
        const uint8_t* value = p;
        while (p != end && (ByteClass[*p] & ValueChar)) ++p;
        if (p == end || (*p != u'"' && *p != u'\'') || (Strict && *p != quote)) return TagStep::Nothing;
        uint32_t offset = static_cast<uint32_t>(values_.size());
        values_.AppendBytes(value, static_cast<uint32_t>(p - value));
        pending_attributes_.push_back({hasher.Result(), offset, static_cast<uint32_t>(p - value)});
        Consume(w.begin, p + 1);
        return TagStep::Attribute;
    }

    // The attributes of a start tag are gathered in the scratch space and
    // built into the element's array at the tag's end, in one allocation.
    void BuildAttributes(XmlElement& element) {
        if (pending_attributes_.empty()) return;
        std::vector<XmlAttribute>& attributes = element.GetAttributes();
        attributes.reserve(pending_attributes_.size());
        for (const PendingAttribute& pending : pending_attributes_) {
            XmlAttribute& attribute = attributes.emplace_back();
            attribute.name_hash = pending.name_hash;
            attribute.value.Assign(values_.data() + pending.offset, pending.length);
        }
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

    std::unique_ptr<XmlElement> ParseElement(char16_t first, uint32_t depth) {
        if (depth > XmlDocument::MaxDepth) return nullptr;
        if (Strict && !XmlIsNameChar(first)) return nullptr;
        scratch_.clear();
        scratch_.push_back(first);
        if (!ReadName()) return nullptr;
        auto element = std::make_unique<XmlElement>();
        element->GetName().Assign(scratch_.data(), static_cast<uint32_t>(scratch_.size()));

        pending_attributes_.clear();
        values_.clear();
        char16_t c;
        for (;;) {
            TagStep step = TakeStartTagStep();
            if (step == TagStep::Attribute) continue;
            if (step == TagStep::End) break;
            bool empty = step == TagStep::EmptyEnd;
            if (!empty) {
                if (!SkipBlanks() || !Read(c)) return nullptr;
                if (c == u'>') break;
                if (c == u'/') {
                    if (!Read(c)) return nullptr;
                    if (Strict && c != u'>') return nullptr;
                    empty = true;
                }
            }
            if (empty) {
                BuildAttributes(*element);
                SkipBlanksAfter(depth);
                return element;
            }
            NameHasher hasher;
            hasher.Add(c);
            if (!ReadName(hasher) || !SkipBlanks() || !Read(c)) return nullptr;
            if (Strict && c != u'=') return nullptr;
            if (!SkipBlanks()) return nullptr;
            uint32_t offset = static_cast<uint32_t>(values_.size());
            if (!ReadQuotedValue()) return nullptr;
            pending_attributes_.push_back(
                {hasher.Result(), offset, static_cast<uint32_t>(values_.size()) - offset});
        }
        BuildAttributes(*element);

        if (!ReadText(element->GetText())) return nullptr;
        ChildrenScope children(children_);
        for (;;) {
            char16_t open;
            if (!Read(open) || !Read(c)) return nullptr;
            if (c == u'/') {
                children.MoveInto(*element);
                break;
            }
            if (c == u'!') {
                if (!SkipComment() || !SkipBlanks()) return nullptr;
            } else {
                std::unique_ptr<XmlElement> child = ParseElement(c, depth + 1);
                if (!child) return nullptr;
                children_.push_back(std::move(child));
            }
            if (!ReadText(element->GetText())) return nullptr;
        }

        // The end tag: its name, blanks dropped, is only compared when strict.
        scratch_.clear();
        Window w = Bytes();
        const uint8_t* p = w.begin;
        while (p != w.end && *p != u'>' && *p < 0x80) {
            if (Strict && !IsBlankByte(*p)) scratch_.push_back(*p);
            ++p;
        }
        bool closed = p != w.end && *p == u'>';
        Consume(w.begin, closed ? p + 1 : p);
        while (!closed) {
            if (!Read(c)) return nullptr;
            if (c == u'>') break;
            if (!XmlIsBlank(c)) scratch_.push_back(c);
        }
        if (Strict) {
            const WString& name = element->GetName();
            if (scratch_.size() != name.size()) return nullptr;
            for (uint32_t i = 0; i < name.size(); ++i) {
                if (scratch_[i] != name[i]) return nullptr;
            }
        }
        SkipBlanksAfter(depth);
        return element;
    }

    // The children of an element are gathered here and moved into it in one
    // allocation, instead of growing its array step by step.
    // The children of the element being parsed sit above `base_` on the
    // shared stack; leaving the scope drops them (a failed parse deletes them).
    class ChildrenScope {
    public:
        explicit ChildrenScope(std::vector<std::unique_ptr<XmlElement>>& stack)
            : stack_(stack), base_(stack.size()) {}
        ~ChildrenScope() { stack_.resize(base_); }
        void MoveInto(XmlElement& element) {
            auto& target = element.GetChildren();
            target.reserve(stack_.size() - base_);
            for (size_t i = base_; i < stack_.size(); ++i) target.push_back(std::move(stack_[i]));
            stack_.resize(base_);
        }

    private:
        std::vector<std::unique_ptr<XmlElement>>& stack_;
        size_t base_;
    };

    Utf8Reader& in_;
    UnitBuffer& scratch_;
    UnitBuffer& values_;
    std::vector<PendingAttribute>& pending_attributes_;
    std::vector<std::unique_ptr<XmlElement>>& children_;
};

template <bool Strict>
std::unique_ptr<XmlElement> ParseWithScratch(Utf8Reader& reader) {
    ParseScratch scratch;
    return XmlParser<Strict>(reader, scratch).ParseDocument();
}

}  // namespace

bool XmlDocument::Parse(Utf8Reader& reader) {
    Clear();
    root_ = ParseWithScratch<false>(reader);
    return root_ != nullptr;
}

bool XmlDocument::ParseChecked(Utf8Reader& reader) {
    Clear();
    root_ = ParseWithScratch<true>(reader);
    return root_ != nullptr;
}

}  // namespace torvane
