// Drives the wide string through arbitrary sequences of its operations, checked
// against std::u16string, and feeds arbitrary text to the number parsers.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"

using torvane::WString;

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    // Once the input is used up this gives 0 and leaves at_ alone, so an operation begun on the
    // last byte can still draw its operands. A 0 may also be real data, so loops must end on
    // Empty().
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Runs from 0 to limit inclusive, but one byte never gives more than 255: byte 100 with limit
    // 40 gives 100 % 41 = 18.
    uint32_t Small(uint32_t limit) { return Byte() % (limit + 1); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void Check(bool ok) {
    if (!ok) std::abort();
}

// The capacity carries over from call to call, so a string that gives up storage fails here even
// when its text is right.
void CheckSame(const WString& s, const std::u16string& model, uint32_t& capacity) {
    Check(std::u16string(s.data(), s.size()) == model);
    Check(s.data()[s.size()] == 0);
    Check(s.capacity() >= s.size() && s.capacity() >= capacity);
    // A capacity of 7 must mean that the text lies at the object's own address, and any other
    // capacity that it lies elsewhere.
    Check((s.capacity() == 7) == (static_cast<const void*>(s.data()) == static_cast<const void*>(&s)));
    capacity = s.capacity();
}

// substr throws when pos is past the end, so pos is clamped first: in 5 units, pos 7 and count 3
// become pos 5 and an empty result.
std::u16string Cut(const std::u16string& s, uint32_t pos, uint32_t count) {
    pos = std::min<uint32_t>(pos, s.size());
    return s.substr(pos, std::min<uint32_t>(count, s.size() - pos));
}

void StringOperations(Input& in) {
    WString s;
    WString other(u"the other string, long enough for the heap");
    std::u16string model;
    std::u16string other_model(other.data(), other.size());
    uint32_t capacity = 7;
    // Offsets below 20 and counts up to 40 stay inside it.
    std::u16string pool_text = u"0123456789abcdefghijklmnopqrstuvwxyz\u00e9\uffff";
    // The 38 units become 76, and the furthest read ends at 19 + 40 = 59.
    pool_text += pool_text;
    const char16_t* pool = pool_text.c_str();
    while (!in.Empty()) {
        // Operands are drawn in the same order whatever the operation, 4 or 5 bytes in all, and
        // only case 7 reads more.
        uint8_t op = in.Byte() % 14;
        uint32_t size = s.size();
        uint32_t pos = in.Small(size + 2);
        uint32_t count = in.Byte() == 255 ? WString::ToEnd : in.Small(40);
        char16_t unit = static_cast<char16_t>(0xFF00 | in.Byte());
        uint32_t bounded = std::min<uint32_t>(count, 40);
        switch (op) {
            case 0:
                s.Assign(pool + pos % 20, bounded);
                model.assign(pool + pos % 20, bounded);
                break;
            case 1:
                // The pointer form takes an exact count, so the range is cut here to stay inside
                // the string. The source overlaps the destination.
                if (pos < size) {
                    uint32_t n = std::min(bounded, size - pos);
                    s.Assign(s.data() + pos, n);
                    model = model.substr(pos, n);
                }
                break;
            case 2:
                s.Assign(s);
                break;
            case 3:
                s.Assign(other);
                model = other_model;
                break;
            case 4:
                s.Assign(s, pos, count);
                model = Cut(model, pos, count);
                break;
            case 5:
                s.Assign(other, pos, count);
                model = Cut(other_model, pos, count);
                break;
            case 6:
                s.Assign(bounded, unit);
                model.assign(bounded, unit);
                break;
            case 7: {
                char bytes[40];
                for (uint32_t i = 0; i < bounded; ++i) bytes[i] = static_cast<char>(in.Byte());
                s.AssignNarrow(bytes, bounded);
                model.clear();
                // Going through unsigned char stops sign extension: byte 0xE9 must become 0x00E9,
                // not 0xFFE9.
                for (uint32_t i = 0; i < bounded; ++i)
                    model += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
                break;
            }
            case 8:
                s.Append(pool + pos % 20, bounded);
                model.append(pool + pos % 20, bounded);
                break;
            case 9:
                if (pos < size) {
                    // The count is not cut here: appending from the string's own buffer has to
                    // stop at its old end, as the model does.
                    s.Append(s.data() + pos, count);
                    model += Cut(model, pos, count);
                }
                break;
            case 10:
                s.Append(s, pos, count);
                model += Cut(model, pos, count);
                break;
            case 11:
                s.Append(bounded, unit);
                model.append(bounded, unit);
                break;
            case 12:
                s.Erase(pos, count);
                if (pos < model.size()) model.erase(pos, std::min<uint32_t>(count, model.size() - pos));
                break;
            case 13: {
                WString copy = s + other;
                Check(std::u16string(copy.data(), copy.size()) == model + other_model);
                // The order is by length first and by units only at equal length, so "b" comes
                // before "aa". Only the signs are compared below.
                int32_t order = s.Compare(other);
                int expected = model.size() != other_model.size()
                                   ? static_cast<int>(model.size()) - static_cast<int>(other_model.size())
                                   : model.compare(other_model);
                Check((order < 0) == (expected < 0) && (order == 0) == (expected == 0));
                break;
            }
        }
        // Appending the string to itself can double it at each step, so it is emptied above 2000
        // units. The capacity must survive this too.
        if (s.size() > 2000) {
            s.Erase(0, WString::ToEnd);
            model.clear();
        }
        CheckSame(s, model, capacity);
    }
}

void NumberText(Input& in) {
    WString text;
    while (!in.Empty()) {
        uint8_t b = in.Byte();
        text.Append(1, b >= 0xF0 ? static_cast<char16_t>(b << 8 | in.Byte()) : static_cast<char16_t>(b));
    }
    torvane::Fixed fixed;
    bool flag = false;
    torvane::ParseFloat(text);
    torvane::ParseFixed(text, fixed);
    torvane::ParseBool(text, flag);
    int32_t value = torvane::ParseInt(text);
    // Writing a number and reading it back gives the number.
    Check(torvane::ParseInt(torvane::IntToText(value, 10)) == value);
    // The second argument is the base, here the text's length, so 0, 1 and very large bases are
    // tried as well.
    torvane::IntToText(value, static_cast<uint32_t>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    // An empty input reads as 0 here and goes to NumberText with an empty text.
    if (in.Byte() & 1) {
        StringOperations(in);
    } else {
        NumberText(in);
    }
    return 0;
}
