#pragma once

#include <cstdint>
#include <new>
#include <utility>

#include "engine/core/block_pool.h"

namespace torvane {

// Circular doubly linked list around a sentinel; nodes come from a pool of 32
// per block. Iteration runs from the sentinel's next node forward until the
// sentinel comes round again.
template <class T>
class List {
    struct Link {
        Link* next;
        Link* prev;
    };
    struct Node : Link {
        T value;
    };

public:
    // A place in the list: a node, or the end (the sentinel).
    class Position {
    public:
        Position() = default;
        T& operator*() const { return static_cast<Node*>(link_)->value; }
        T* operator->() const { return &static_cast<Node*>(link_)->value; }
        Position& operator++() {
            link_ = link_->next;
            return *this;
        }
        Position& operator--() {
            link_ = link_->prev;
            return *this;
        }
        Position Next() const { return Position(link_->next); }
        Position Prev() const { return Position(link_->prev); }
        bool operator==(const Position& other) const { return link_ == other.link_; }

    private:
        friend class List;
        explicit Position(Link* link) : link_(link) {}
        Link* link_ = nullptr;
    };

    List() : sentinel_(new Link), count_(0), pool_(sizeof(Node), 32) {
        sentinel_->next = sentinel_;
        sentinel_->prev = sentinel_;
    }
    ~List() {
        Clear();
        delete sentinel_;
    }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    Position Begin() const { return Position(sentinel_->next); }
    Position End() const { return Position(sentinel_); }
    Position begin() const { return Begin(); }
    Position end() const { return End(); }

    uint32_t Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    T& Front() const { return *Begin(); }
    T& Back() const { return *Position(sentinel_->prev); }

    // Links a new node in before `position` (before End() appends).
    Position InsertBefore(Position position, T value) {
        void* memory = pool_.Alloc();
        Node* node;
        try {
            node = new (memory) Node{{nullptr, nullptr}, std::move(value)};
        } catch (...) {
            pool_.Free(memory);
            throw;
        }
        Link* after = position.link_;
        node->next = after;
        node->prev = after->prev;
        after->prev->next = node;
        after->prev = node;
        ++count_;
        return Position(node);
    }
    Position PushBack(T value) { return InsertBefore(End(), std::move(value)); }

    // Returns the position of the node that followed.
    Position Erase(Position position) {
        Link* link = position.link_;
        Link* next = link->next;
        link->prev->next = next;
        next->prev = link->prev;
        --count_;
        Node* node = static_cast<Node*>(link);
        node->~Node();
        pool_.Free(node);
        return Position(next);
    }

    // Unlinks every node holding `value`, front to back; returns how many.
    // Takes the value by copy: it may live in one of the nodes being erased.
    uint32_t Remove(const T value) {
        uint32_t removed = 0;
        for (Position p = Begin(); p != End();) {
            if (*p == value) {
                p = Erase(p);
                ++removed;
            } else {
                ++p;
            }
        }
        return removed;
    }

    void Clear() {
        Link* link = sentinel_->next;
        while (link != sentinel_) {
            Link* next = link->next;
            Node* node = static_cast<Node*>(link);
            node->~Node();
            pool_.Free(node);
            link = next;
        }
        sentinel_->next = sentinel_;
        sentinel_->prev = sentinel_;
        count_ = 0;
    }

    const BlockPool& Pool() const { return pool_; }

private:
    Link* sentinel_;
    uint32_t count_;
    BlockPool pool_;
};

}  // namespace torvane
