#include "engine/tween/TweenManager.hpp"

#include "engine/core/World.hpp"
#include "engine/tween/TweenRecord.hpp"

namespace engine {

TweenManager& Tweens() {
    return World::Current().tweens();
}

TweenManager::TweenManager() {
    // Slot 0 is never handed out: index 0 means an empty handle, and sequence 0 means a tween that
    // is no part.
    records_.push_back(std::make_unique<Record>());
}

// Defined here because destroying the records needs the complete Record type.
TweenManager::~TweenManager() = default;

// The records, and the handles that name them: a handle holds a record's index and generation,
// and a record is reused only after the update that retired it.

TweenManager::Record* TweenManager::Find(Tween tween) const {
    if (tween.index_ == 0 || tween.index_ >= records_.size()) {
        return nullptr;
    }
    // Retire raises the generation, so an old handle does not find the tween that later reuses its
    // slot.
    Record* record = records_[tween.index_].get();
    return record->alive && record->generation == tween.generation_ ? record : nullptr;
}

// Asked after running callbacks, which may have killed the tween. The caller must take the
// generation before the callback runs.
bool TweenManager::Alive(uint32_t index, uint32_t generation) const {
    const Record& record = At(index);
    return record.alive && record.generation == generation;
}

Tween TweenManager::HandleOf(uint32_t index) const {
    return {index, At(index).generation};
}

// Reuses a freed slot if there is one; Release has already reset it, so only `alive` needs
// setting. Future parts also enter the running list here, as nothing yet tells them apart.
uint32_t TweenManager::Allocate() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.push_back(std::make_unique<Record>());
    }
    At(index).alive = true;
    running_.push_back(index);
    return index;
}

// Ends a tween and its parts without clearing the records. The raised generation cuts off their
// handles at once, while callbacks and references still in use further up the call stack stay
// valid until Compact releases the slots.
void TweenManager::Retire(uint32_t index) {
    Record& record = At(index);
    if (!record.alive) {
        return;
    }
    record.alive = false;
    ++record.generation;
    for (uint32_t part : record.parts) {
        Retire(part);
    }
}

// Resets a retired record and its parts for reuse. The generation has to survive the reset, or old
// handles could match a new tween. The emptied parts vector is put back to keep its allocated
// memory.
void TweenManager::Release(uint32_t index) {
    Record& record = At(index);
    for (uint32_t part : record.parts) {
        Release(part);
    }
    uint32_t generation = record.generation;
    std::vector<uint32_t> parts = std::move(record.parts);
    parts.clear();
    record = Record{};
    record.generation = generation;
    record.parts = std::move(parts);
    free_.push_back(index);
}

void TweenManager::Compact() {
    // Parts are owned by their sequence and leave the list as soon as they are added.
    size_t kept = 0;
    for (uint32_t index : running_) {
        const Record& record = At(index);
        if (record.sequence != 0) {
            continue;
        }
        if (record.alive) {
            running_[kept++] = index;
        } else {
            dead_.push_back(index);
        }
    }
    running_.resize(kept);
    // Released only after the scan: Release sets a part's sequence back to 0, so a part still
    // ahead in the list would look like a dead tween of its own and be released twice.
    for (uint32_t index : dead_) {
        Release(index);
    }
    dead_.clear();
}

}  // namespace engine
