#pragma once

#include <compare>
#include <cstdint>

namespace torvane {

// The engine's string of UTF-16 code units. Short texts (up to 7 units) live
// inline; longer ones on the heap. Strings order by length first, then by unit.
class WString {
public:
    // A count meaning "up to the end of the source".
    static constexpr uint32_t ToEnd = 0xFFFFFFFFu;

    WString() noexcept;
    WString(const char16_t* text);
    WString(const char* text);
    WString(const WString& source, uint32_t pos = 0, uint32_t count = ToEnd);
    WString(WString&& other) noexcept;
    ~WString();

    WString& operator=(const WString& other) { return Assign(other); }
    WString& operator=(WString&& other) noexcept;

    WString& Assign(const char16_t* units, uint32_t count);
    WString& Assign(const WString& other);
    WString& Assign(const WString& source, uint32_t pos, uint32_t count = ToEnd);
    WString& Assign(uint32_t count, char16_t unit);
    WString& AssignNarrow(const char* bytes, uint32_t count);

    WString& Append(const char16_t* units, uint32_t count);
    WString& Append(const WString& source, uint32_t pos = 0, uint32_t count = ToEnd);
    WString& Append(uint32_t count, char16_t unit);

    WString& Erase(uint32_t pos, uint32_t count = ToEnd);

    int32_t Compare(const WString& other) const;
    int32_t Compare(const char16_t* text) const;

    char16_t& operator[](uint32_t index) { return data()[index]; }
    const char16_t& operator[](uint32_t index) const { return data()[index]; }

    uint32_t size() const { return size_; }
    uint32_t capacity() const { return capacity_; }
    char16_t* data() { return OnHeap() ? storage_.heap : storage_.units; }
    const char16_t* data() const { return OnHeap() ? storage_.heap : storage_.units; }

private:
    static constexpr uint32_t InlineCapacity = 7;

    bool OnHeap() const { return capacity_ > InlineCapacity; }
    void ReserveForOverwrite(uint32_t n);
    void ReserveForAppend(uint64_t n);
    void BecomeInline() noexcept;
    void Terminate() { data()[size_] = 0; }

    union Storage {
        char16_t units[InlineCapacity + 1];
        char16_t* heap;
    } storage_;
    uint32_t size_;
    uint32_t capacity_;
};

// Units that belong to someone else, such as a parsed document's blocks: a
// view frees nothing and is valid only as long as its owner. Converting it to
// a WString copies the units, so a caller that keeps a value converts it.
class WStringView {
public:
    constexpr WStringView() noexcept = default;
    constexpr WStringView(const char16_t* units, uint32_t count) noexcept : units_(units), size_(count) {}

    operator WString() const {
        WString copy;
        copy.Assign(units_, size_);
        return copy;
    }

    const char16_t& operator[](uint32_t index) const { return units_[index]; }
    const char16_t* data() const { return units_; }
    uint32_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    const char16_t* units_ = u"";
    uint32_t size_ = 0;
};

bool operator==(const WString& a, const WString& b);
bool operator==(WStringView a, WStringView b);
bool operator==(WStringView a, const WString& b);
bool operator==(WStringView a, const char16_t* b);
bool operator==(const WString& a, const char16_t* b);
std::strong_ordering operator<=>(const WString& a, const WString& b);
WString operator+(const WString& a, const WString& b);
WString operator+(const WString& a, const char16_t* b);

}  // namespace torvane
