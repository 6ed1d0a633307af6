#include "game/play/level/collision_index.h"

#include <algorithm>
#include <cstdlib>

#include "game/play/objects/game_object.h"

namespace vendrask {

namespace {

// Cells of 64 pixels; an object whose box reaches further than one cell from
// its position is kept aside, so that every query looks at a few cells only.
constexpr int kCellShift = 16 + 6;
constexpr int64_t kMaxReach = int64_t{64} << 16;
// Positions and areas this far out go the slow way, where sums of edges
// could wrap.
constexpr int64_t kFar = int64_t{1} << 56;
constexpr int64_t kMaxAreaSize = int64_t{1024} << 16;

int64_t Magnitude(int64_t raw) {
    return raw == INT64_MIN ? INT64_MAX : std::llabs(raw);
}

// How far the box can reach from the position along one axis: at least as
// far as the overlap test's edges, whose halves are truncated.
int64_t ReachOf(torvane::Fixed centre, torvane::Fixed size) {
    const int64_t c = Magnitude(centre.raw), s = Magnitude(size.raw);
    if (c > kMaxReach || s > 2 * kMaxReach) return INT64_MAX;
    return c + s / 2 + 1;
}

bool IsFar(const torvane::FixedVector& position) {
    return Magnitude(position.x.raw) >= kFar || Magnitude(position.y.raw) >= kFar;
}

uint64_t CellKey(int64_t cx, int64_t cy) {
    // Cells whose numbers differ by 2^32 share a key; they only offer a few
    // more candidates.
    return (static_cast<uint64_t>(cx) << 32) | (static_cast<uint64_t>(cy) & 0xFFFFFFFFu);
}

uint64_t CellOf(const torvane::FixedVector& position) {
    return CellKey(position.x.raw >> kCellShift, position.y.raw >> kCellShift);
}

}  // namespace

CollisionIndex::~CollisionIndex() {
    for (size_t slot = 1; slot < items_.size(); ++slot) {
        if (items_[slot].object != nullptr) items_[slot].object->collision_slot_ = 0;
    }
}

uint32_t CollisionIndex::SlotOf(const GameObject* object) {
    return object == nullptr ? 0 : object->collision_slot_;
}

void CollisionIndex::Add(GameObject* object) {
    if (object == nullptr || object->collision_slot_ != 0 || !object->MayCollide()) return;
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(items_.size());
        items_.emplace_back();
    }
    Item& item = items_[slot];
    item = Item();
    item.object = object;
    item.order = ++nextOrder_;
    item.inBucket = kNoCell;
    object->collision_slot_ = slot;
    Place(slot);
    ++version_;
}

void CollisionIndex::Remove(uint32_t slot) {
    if (slot == 0 || slot >= items_.size() || items_[slot].object == nullptr) return;
    Unlink(slot);
    // The object may be gone already; only a live one is told.
    items_[slot] = Item();
    free_.push_back(slot);
    ++version_;
}

void CollisionIndex::Moved(GameObject* object) {
    const uint32_t slot = SlotOf(object);
    if (slot == 0 || slot >= items_.size() || items_[slot].object != object) return;
    Place(slot);
}

bool CollisionIndex::Answers(const torvane::FrameRect& area) {
    return !IsFar(area.first) && Magnitude(area.second.x.raw) <= kMaxAreaSize &&
           Magnitude(area.second.y.raw) <= kMaxAreaSize;
}

std::vector<uint32_t>& CollisionIndex::BucketOf(const Item& item) {
    return item.loose ? loose_ : cells_[item.cell];
}

void CollisionIndex::Unlink(uint32_t slot) {
    Item& item = items_[slot];
    if (item.inBucket == kNoCell) return;
    auto cell = item.loose ? cells_.end() : cells_.find(item.cell);
    std::vector<uint32_t>& bucket = item.loose ? loose_ : cell->second;
    const uint32_t last = bucket.back();
    bucket[item.inBucket] = last;
    items_[last].inBucket = item.inBucket;
    bucket.pop_back();
    item.inBucket = kNoCell;
    if (!item.loose && bucket.empty()) cells_.erase(cell);
}

void CollisionIndex::Place(uint32_t slot) {
    Item& item = items_[slot];
    const torvane::FixedVector& position = *item.object->GetPosition();
    if (const torvane::FrameRect* box = item.object->GetCollisionBox()) {
        item.reachX = std::max(item.reachX, ReachOf(box->first.x, box->second.x));
        item.reachY = std::max(item.reachY, ReachOf(box->first.y, box->second.y));
        item.sized = true;
    }
    // A box not seen yet may be of any size, so such an object is offered to
    // every query until it is.
    const bool loose = !item.sized || item.reachX > kMaxReach || item.reachY > kMaxReach || IsFar(position);
    const uint64_t cell = loose ? 0 : CellOf(position);
    if (!loose && (item.reachX > reachX_ || item.reachY > reachY_)) {
        // Every query now looks further.
        reachX_ = std::max(reachX_, item.reachX);
        reachY_ = std::max(reachY_, item.reachY);
        ++version_;
    }
    if (item.inBucket != kNoCell && item.loose == loose && (loose || item.cell == cell)) return;
    Unlink(slot);
    item.loose = loose;
    item.cell = cell;
    std::vector<uint32_t>& bucket = BucketOf(item);
    item.inBucket = static_cast<uint32_t>(bucket.size());
    bucket.push_back(slot);
    ++version_;
}

void CollisionIndex::Collect(const torvane::FrameRect& area, uint64_t afterOrder,
                             std::vector<Candidate>& out) const {
    out.clear();
    const int64_t halfX = Magnitude(area.second.x.raw) / 2 + 1, halfY = Magnitude(area.second.y.raw) / 2 + 1;
    const int64_t x0 = (area.first.x.raw - halfX - reachX_) >> kCellShift;
    const int64_t x1 = (area.first.x.raw + halfX + reachX_) >> kCellShift;
    const int64_t y0 = (area.first.y.raw - halfY - reachY_) >> kCellShift;
    const int64_t y1 = (area.first.y.raw + halfY + reachY_) >> kCellShift;
    for (int64_t cx = x0; cx <= x1; ++cx) {
        for (int64_t cy = y0; cy <= y1; ++cy) {
            auto cell = cells_.find(CellKey(cx, cy));
            if (cell == cells_.end()) continue;
            for (uint32_t slot : cell->second) {
                if (items_[slot].order > afterOrder) out.push_back({items_[slot].object, items_[slot].order});
            }
        }
    }
    for (uint32_t slot : loose_) {
        if (items_[slot].order > afterOrder) out.push_back({items_[slot].object, items_[slot].order});
    }
    std::sort(out.begin(), out.end(),
              [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
}

}  // namespace vendrask
