#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace torvane {

// A reference-counted owner of one object of a class with a virtual
// destructor. The count lives in a separate word that every holder shares; the
// last holder deletes the object.
template <class T>
class SharedPtr {
public:
    SharedPtr() = default;
    explicit SharedPtr(T* object) { Reset(object); }
    SharedPtr(const SharedPtr& other) { Assign(other); }
    template <class U>
    SharedPtr(const SharedPtr<U>& other) : object_(other.object_), count_(other.count_) {
        if (count_) ++*count_;
    }
    SharedPtr(SharedPtr&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)), count_(std::exchange(other.count_, nullptr)) {}
    SharedPtr& operator=(const SharedPtr& other) {
        Assign(other);
        return *this;
    }
    SharedPtr& operator=(SharedPtr&& other) noexcept {
        if (this != &other) {
            Release();
            object_ = std::exchange(other.object_, nullptr);
            count_ = std::exchange(other.count_, nullptr);
        }
        return *this;
    }
    ~SharedPtr() { Release(); }

    // Takes ownership of object. Resetting to the object already held keeps it:
    // releasing first would delete what is being taken.
    void Reset(T* object) {
        if (object == object_) return;
        // Owned from here on, so a failing count allocation deletes it rather
        // than leaving it to no one.
        std::unique_ptr<T> owned(object);
        std::unique_ptr<uint32_t> count(owned ? new uint32_t(1) : nullptr);
        Release();
        object_ = owned.release();
        count_ = count.release();
    }

    void Assign(const SharedPtr& other) {
        if (other.object_ == object_) return;
        Release();
        object_ = other.object_;
        count_ = other.count_;
        if (count_) ++*count_;
    }

    void Release() {
        if (count_ && --*count_ == 0) {
            delete object_;
            delete count_;
        }
        object_ = nullptr;
        count_ = nullptr;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    bool empty() const { return object_ == nullptr; }
    explicit operator bool() const { return object_ != nullptr; }
    // Number of holders of the object; 0 when empty.
    uint32_t count() const { return count_ ? *count_ : 0; }

private:
    template <class U>
    friend class SharedPtr;

    T* object_ = nullptr;
    uint32_t* count_ = nullptr;
};

}  // namespace torvane
