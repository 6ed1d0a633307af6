#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/fixed.h"
#include "engine/core/frame_rect.h"

namespace vendrask {

class GameObject;

// Where a level's objects stand, so that a move is tested only against the
// objects near it. The objects sit in a uniform grid of square cells by their
// position; an object whose box was never seen, is very large or stands far
// out is kept aside and offered to every query. A query hands out, in list
// order, every object that the walk over the whole list could find
// overlapping the area, and possibly a few more: the caller still makes the
// exact test, so the pairs met are the walk's own.
class CollisionIndex {
public:
    struct Candidate {
        GameObject* object;
        uint64_t order;
    };

    CollisionIndex() = default;
    CollisionIndex(const CollisionIndex&) = delete;
    CollisionIndex& operator=(const CollisionIndex&) = delete;
    ~CollisionIndex();

    // The object comes after every object added before it.
    void Add(GameObject* object);
    // The handle of an object in the index (0 for none); it stays valid while
    // the object is deleted, so the object can leave once its destructor ran.
    static uint32_t SlotOf(const GameObject* object);
    void Remove(uint32_t slot);
    // After the object's position changed.
    void Moved(GameObject* object);

    // The objects held.
    size_t Count() const { return items_.size() - 1 - free_.size(); }
    // Changes whenever an object joins, leaves or changes cell: a walk whose
    // handlers changed it asks again for what is left.
    uint64_t Version() const { return version_; }
    // Whether an area can be asked about; the index only answers for areas of
    // moderate size near the field, and the caller walks the whole list
    // otherwise. The answer depends on the area alone.
    static bool Answers(const torvane::FrameRect& area);
    // Replaces `out` by the objects after `afterOrder` that may overlap the
    // area, in list order.
    void Collect(const torvane::FrameRect& area, uint64_t afterOrder, std::vector<Candidate>& out) const;

private:
    static constexpr uint32_t kNoCell = UINT32_MAX;
    struct Item {
        GameObject* object = nullptr;
        uint64_t order = 0;
        uint64_t cell = 0;
        uint32_t inBucket = 0;
        bool loose = true;
        bool sized = false;
        // Half the reach of the box around the position, along x and y.
        int64_t reachX = 0;
        int64_t reachY = 0;
    };

    void Place(uint32_t slot);
    void Unlink(uint32_t slot);
    std::vector<uint32_t>& BucketOf(const Item& item);

    std::vector<Item> items_{1};  // slot 0 is no slot
    std::vector<uint32_t> free_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    std::vector<uint32_t> loose_;
    int64_t reachX_ = 0;
    int64_t reachY_ = 0;
    uint64_t nextOrder_ = 0;
    uint64_t version_ = 0;
};

}  // namespace vendrask
