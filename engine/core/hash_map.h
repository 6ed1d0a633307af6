#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/block_pool.h"
#include "engine/core/wstring.h"

namespace torvane {

// Chained hash map. The hasher gives a key's hash; its bucket is the hash
// modulo the bucket count. New keys go to the head of their bucket's chain and
// iteration runs bucket by bucket from bucket 0, each chain from its head, so
// the order is fixed by the hashes, the bucket count and the insertion history
// (callers rely on it). Nodes come from a pool of 32 per block.
template <class Key, class Value, class Hasher, class KeyEqual = std::equal_to<Key>>
class HashMap {
public:
    struct Node {
        Key key;
        Value value;
        Node* next;
    };

    class Iterator {
    public:
        Iterator() = default;
        Node& operator*() const { return *node_; }
        Node* operator->() const { return node_; }
        const Key& GetKey() const { return node_->key; }
        Value& GetValue() const { return node_->value; }
        bool IsEnd() const { return node_ == nullptr; }

        // Along the chain, then to the head of the next non-empty bucket; the
        // end iterator after the last bucket.
        Iterator& Next() {
            node_ = node_->next;
            while (node_ == nullptr && ++index_ < bucket_count_) node_ = buckets_[index_];
            return *this;
        }
        Iterator& operator++() { return Next(); }
        bool operator==(const Iterator& other) const { return node_ == other.node_; }

    private:
        friend class HashMap;
        Iterator(Node** buckets, Node* node, uint32_t index, uint32_t bucket_count)
            : buckets_(buckets), node_(node), index_(index), bucket_count_(bucket_count) {}

        Node** buckets_ = nullptr;
        Node* node_ = nullptr;
        uint32_t index_ = 0;
        uint32_t bucket_count_ = 0;
    };

    static constexpr float DefaultLoadFactor = 0.72f;

    explicit HashMap(uint32_t bucket_count, Hasher hasher = Hasher(), float load_factor = DefaultLoadFactor)
        : hasher_(hasher),
          count_(0),
          bucket_count_(bucket_count == 0 ? 1 : bucket_count),
          threshold_(ToCount(static_cast<float>(bucket_count_) * load_factor)),
          load_factor_(load_factor),
          pool_(sizeof(Node), 32) {
        buckets_ = new Node*[bucket_count_]();
    }
    ~HashMap() {
        DestroyNodes();
        delete[] buckets_;
    }
    HashMap(const HashMap&) = delete;
    HashMap& operator=(const HashMap&) = delete;

    Iterator Begin() const {
        for (uint32_t i = 0; i < bucket_count_; ++i) {
            if (buckets_[i] != nullptr) return Iterator(buckets_, buckets_[i], i, bucket_count_);
        }
        return End();
    }
    Iterator End() const { return Iterator(buckets_, nullptr, bucket_count_, bucket_count_); }
    Iterator begin() const { return Begin(); }
    Iterator end() const { return End(); }

    Iterator Find(const Key& key) const {
        uint32_t index = BucketOf(key);
        for (Node* node = buckets_[index]; node != nullptr; node = node->next) {
            if (equal_(node->key, key)) return Iterator(buckets_, node, index, bucket_count_);
        }
        return End();
    }
    bool Contains(const Key& key) const { return !Find(key).IsEnd(); }

    // False, and the old value kept, when the key is present.
    bool Insert(const Key& key, Value value) {
        if (Contains(key)) return false;
        Add(key, std::move(value));
        return true;
    }

    // The key's value, inserted as a zero (value-initialised) value when absent.
    Value& operator[](const Key& key) {
        Iterator it = Find(key);
        if (!it.IsEnd()) return it.GetValue();
        return Add(key, Value())->value;
    }

    bool Erase(const Key& key) {
        for (Node** link = &buckets_[BucketOf(key)]; *link != nullptr; link = &(*link)->next) {
            Node* node = *link;
            if (equal_(node->key, key)) {
                *link = node->next;
                DestroyNode(node);
                --count_;
                return true;
            }
        }
        return false;
    }

    void Clear() {
        DestroyNodes();
        for (uint32_t i = 0; i < bucket_count_; ++i) buckets_[i] = nullptr;
        count_ = 0;
    }

    // Makes room for n entries without growth.
    void Reserve(uint32_t n) {
        float wanted = (static_cast<float>(n) + 1.0f) / load_factor_ + 0.5f;
        uint32_t new_count = ToCount(wanted);
        if (new_count <= bucket_count_) return;
        Rehash(new_count);
        threshold_ = n == 0xFFFFFFFFu ? n : n + 1;
    }

    uint32_t Count() const { return count_; }
    uint32_t BucketCount() const { return bucket_count_; }
    uint32_t Threshold() const { return threshold_; }
    float LoadFactor() const { return load_factor_; }
    const BlockPool& Pool() const { return pool_; }
    uint32_t BucketOf(const Key& key) const { return static_cast<uint32_t>(hasher_(key) % bucket_count_); }

private:
    // A count computed in single precision, truncated; a count too large for
    // any bucket array is an allocation that cannot succeed.
    static uint32_t ToCount(float value) {
        if (!(value < 4294967296.0f)) throw std::bad_alloc();
        return value < 0.0f ? 0 : static_cast<uint32_t>(value);
    }

    // Runs before a new key is added, while the count still excludes it.
    void Grow() {
        if (threshold_ > count_) return;
        uint32_t old_count = bucket_count_;
        uint32_t new_count = ToCount(static_cast<float>(old_count) / load_factor_ + 0.5f);
        if (new_count == 0) new_count = 1;
        // Scaled in 64 bits: the 32-bit product would wrap for large maps.
        threshold_ = static_cast<uint32_t>(uint64_t{threshold_} * new_count / old_count);
        Rehash(new_count);
    }

    // Every node, bucket by bucket from bucket 0 and each chain from its head,
    // goes to the head of its bucket in the new array. Nodes are relinked
    // rather than copied: the order is the same and nothing can fail halfway.
    void Rehash(uint32_t new_count) {
        Node** fresh = new Node*[new_count]();
        for (uint32_t i = 0; i < bucket_count_; ++i) {
            Node* node = buckets_[i];
            while (node != nullptr) {
                Node* next = node->next;
                uint32_t index = static_cast<uint32_t>(hasher_(node->key) % new_count);
                node->next = fresh[index];
                fresh[index] = node;
                node = next;
            }
        }
        delete[] buckets_;
        buckets_ = fresh;
        bucket_count_ = new_count;
    }

    Node* Add(const Key& key, Value value) {
        Grow();
        Node*& head = buckets_[BucketOf(key)];
        head = NewNode(Key(key), std::move(value), head);
        ++count_;
        return head;
    }

    Node* NewNode(Key&& key, Value&& value, Node* next) {
        void* memory = pool_.Alloc();
        try {
            return new (memory) Node{std::move(key), std::move(value), next};
        } catch (...) {
            pool_.Free(memory);
            throw;
        }
    }

    void DestroyNode(Node* node) {
        node->~Node();
        pool_.Free(node);
    }

    void DestroyNodes() {
        for (uint32_t i = 0; i < bucket_count_; ++i) {
            Node* node = buckets_[i];
            while (node != nullptr) {
                Node* next = node->next;
                DestroyNode(node);
                node = next;
            }
        }
    }

    [[no_unique_address]] Hasher hasher_;
    Node** buckets_;
    uint32_t count_;
    uint32_t bucket_count_;
    uint32_t threshold_;
    float load_factor_;
    BlockPool pool_;
    [[no_unique_address]] KeyEqual equal_;
};

// h = h * 131 + unit over the key's code units, in 32-bit arithmetic.
struct StringHasher {
    uint32_t operator()(const WString& key) const {
        uint32_t h = 0;
        const char16_t* units = key.data();
        for (uint32_t i = 0; i < key.size(); ++i) h = h * 131 + units[i];
        return h;
    }
};

// A pointer or integer key, shifted right by 2 (pointers are at least
// 4-aligned). Pointer keys keep their full width.
template <class Key>
struct PointerHasher {
    uintptr_t operator()(Key key) const {
        if constexpr (std::is_pointer_v<Key>) {
            return reinterpret_cast<uintptr_t>(key) >> 2;
        } else {
            return static_cast<uintptr_t>(key) >> 2;
        }
    }
};

template <class Value>
using StringHashMap = HashMap<WString, Value, StringHasher>;

// Keyed by a pointer (the default) or by any integer value such as a name hash.
template <class Value, class Key = const void*>
using PointerHashMap = HashMap<Key, Value, PointerHasher<Key>>;

}  // namespace torvane
