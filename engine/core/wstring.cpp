/*
 * Keeps UTF-16 text in an inline array or on the heap, with capacity_ deciding which member of the
 * storage union is live: above 7 it is the heap pointer. Assign and Append first make room, then
 * write the units, set size_ and add the terminator, for which each array has one unit beyond its
 * capacity. ReserveForOverwrite gives up the old text when it must grow, while ReserveForAppend
 * carries it over. Comparisons all end in CompareUnits.
 */
#include "engine/core/wstring.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

namespace torvane {

namespace {

// The text must be non-null and end in a zero unit, which is not counted.
uint32_t TextLength(const char16_t* text) {
    uint32_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

// n with its low three bits set, unless that grows by less than half the old
// capacity; keeps repeated appends amortised constant.
uint64_t GrownCapacity(uint64_t n, uint32_t capacity) {
    // From capacity 7, n = 8 gives 15. From capacity 23, n = 24 gives 31, but 31 / 3 = 10 is below
    // 23 / 2 = 11, so the result becomes 23 + 11 = 34.
    uint64_t grown = n | 7;
    if (grown / 3 < capacity / 2) grown = uint64_t{capacity} + capacity / 2;
    return std::min<uint64_t>(grown, UINT32_MAX);
}

}  // namespace

WString::WString() noexcept : size_(0), capacity_(InlineCapacity) {
    storage_.units[0] = 0;
}

WString::WString(const char16_t* text) : WString() {
    Assign(text, TextLength(text));
}

WString::WString(const char* text) : WString() {
    AssignNarrow(text, static_cast<uint32_t>(std::strlen(text)));
}

WString::WString(const WString& source, uint32_t pos, uint32_t count) : WString() {
    Assign(source, pos, count);
}

WString::WString(WString&& other) noexcept
    : storage_(other.storage_), size_(other.size_), capacity_(other.capacity_) {
    // The source has to drop the heap pointer just copied, or both destructors would delete the
    // same array.
    other.BecomeInline();
}

WString::~WString() {
    if (OnHeap()) delete[] storage_.heap;
}

WString& WString::operator=(WString&& other) noexcept {
    if (this != &other) {
        if (OnHeap()) delete[] storage_.heap;
        storage_ = other.storage_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        other.BecomeInline();
    }
    return *this;
}

void WString::BecomeInline() noexcept {
    size_ = 0;
    capacity_ = InlineCapacity;
    storage_.units[0] = 0;
}

void WString::ReserveForOverwrite(uint32_t n) {
    if (n <= capacity_) return;
    uint64_t grown = GrownCapacity(n, capacity_);
    if (OnHeap()) delete[] storage_.heap;
    // Until the new array exists the string is a valid empty one, so a failed
    // allocation leaves nothing to free a second time.
    BecomeInline();
    storage_.heap = new char16_t[grown + 1];
    capacity_ = static_cast<uint32_t>(grown);
}

void WString::ReserveForAppend(uint64_t n) {
    if (n <= capacity_) return;
    // Callers add the lengths in 64 bits, so a total too large for size_ arrives here intact and
    // is refused instead of wrapping to a small number.
    if (n >= UINT32_MAX) throw std::bad_alloc();
    uint64_t grown = GrownCapacity(n, capacity_);
    // Allocated before the old array goes, so a throw leaves the text as it was.
    char16_t* units = new char16_t[grown + 1];
    std::memcpy(units, data(), size_t{size_} * sizeof(char16_t));
    if (OnHeap()) delete[] storage_.heap;
    storage_.heap = units;
    capacity_ = static_cast<uint32_t>(grown);
}

WString& WString::Assign(const char16_t* units, uint32_t count) {
    ReserveForOverwrite(count);
    // memmove: the source may lie inside this string's own array.
    std::memmove(data(), units, size_t{count} * sizeof(char16_t));
    size_ = count;
    Terminate();
    return *this;
}

WString& WString::Assign(const WString& other) {
    if (this == &other) return *this;
    return Assign(other.data(), other.size_);
}

WString& WString::Assign(const WString& source, uint32_t pos, uint32_t count) {
    pos = std::min(pos, source.size_);
    uint32_t n = std::min(source.size_ - pos, count);
    // A part of the string itself is cut out in place, without allocating. For "abcdef" with pos 2
    // and count 3, the first Erase leaves "cdef" and the second "cde".
    if (this == &source) {
        Erase(0, pos);
        return Erase(n, ToEnd);
    }
    return Assign(source.data() + pos, n);
}

WString& WString::Assign(uint32_t count, char16_t unit) {
    ReserveForOverwrite(count);
    std::fill_n(data(), count, unit);
    size_ = count;
    Terminate();
    return *this;
}

WString& WString::AssignNarrow(const char* bytes, uint32_t count) {
    ReserveForOverwrite(count);
    // Each byte becomes the unit of the same value (Latin-1), whatever the C
    // library's locale would make of bytes from 0x80 up.
    char16_t* units = data();
    for (uint32_t i = 0; i < count; ++i) units[i] = static_cast<unsigned char>(bytes[i]);
    size_ = count;
    Terminate();
    return *this;
}

WString& WString::Append(const char16_t* units, uint32_t count) {
    const char16_t* text = data();
    std::less<const char16_t*> before;
    // Units inside this string's own text are passed on as an index, since growing may free the
    // array they point into. std::less gives a usable order even for pointers into unrelated
    // arrays, where plain < promises none.
    if (!before(units, text) && before(units, text + size_)) {
        return Append(*this, static_cast<uint32_t>(units - text), count);
    }
    if (count == 0) return *this;
    ReserveForAppend(uint64_t{size_} + count);
    std::memcpy(data() + size_, units, size_t{count} * sizeof(char16_t));
    size_ += count;
    Terminate();
    return *this;
}

WString& WString::Append(const WString& source, uint32_t pos, uint32_t count) {
    pos = std::min(pos, source.size_);
    uint32_t n = std::min(source.size_ - pos, count);
    if (n == 0) return *this;
    ReserveForAppend(uint64_t{size_} + n);
    // Read the source only now: when it is this string, its array may have moved.
    std::memmove(data() + size_, source.data() + pos, size_t{n} * sizeof(char16_t));
    size_ += n;
    Terminate();
    return *this;
}

WString& WString::Append(uint32_t count, char16_t unit) {
    if (count == 0) return *this;
    ReserveForAppend(uint64_t{size_} + count);
    std::fill_n(data() + size_, count, unit);
    size_ += count;
    Terminate();
    return *this;
}

WString& WString::Erase(uint32_t pos, uint32_t count) {
    pos = std::min(pos, size_);
    uint32_t n = std::min(size_ - pos, count);
    if (n == 0) return *this;
    char16_t* units = data();
    // Closes the gap by moving the tail down; the ranges may overlap, hence memmove. With size 5,
    // pos 1 and count 2, the two units from index 3 move to index 1 and the size becomes 3.
    std::memmove(units + pos, units + pos + n, size_t{size_ - pos - n} * sizeof(char16_t));
    size_ -= n;
    Terminate();
    return *this;
}

namespace {

int32_t CompareUnits(const char16_t* a, uint32_t a_size, const char16_t* b, uint32_t b_size) {
    // Different lengths settle the result without reading a unit. For sizes 3 and 5 the unsigned
    // difference wraps and converts to -2, so the shorter text comes first.
    if (a_size != b_size) return static_cast<int32_t>(a_size - b_size);
    for (uint32_t i = 0; i < a_size; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

}  // namespace

int32_t WString::Compare(const WString& other) const {
    return CompareUnits(data(), size_, other.data(), other.size_);
}

int32_t WString::Compare(const char16_t* text) const {
    return CompareUnits(data(), size_, text, TextLength(text));
}

bool operator==(const WString& a, const WString& b) {
    return a.Compare(b) == 0;
}

bool operator==(const WString& a, const char16_t* b) {
    return a.Compare(b) == 0;
}

bool operator==(WStringView a, WStringView b) {
    return CompareUnits(a.data(), a.size(), b.data(), b.size()) == 0;
}

bool operator==(WStringView a, const WString& b) {
    return CompareUnits(a.data(), a.size(), b.data(), b.size()) == 0;
}

bool operator==(WStringView a, const char16_t* b) {
    return CompareUnits(a.data(), a.size(), b, TextLength(b)) == 0;
}

// Sorted containers therefore do not come out alphabetically: "b" precedes "aa".
std::strong_ordering operator<=>(const WString& a, const WString& b) {
    return a.Compare(b) <=> 0;
}

WString operator+(const WString& a, const WString& b) {
    WString result(a);
    result.Append(b);
    return result;
}

WString operator+(const WString& a, const char16_t* b) {
    WString result(a);
    result.Append(b, TextLength(b));
    return result;
}

}  // namespace torvane
