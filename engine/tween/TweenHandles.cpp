// What Tween and Sequence handles do: settings before a tween starts, callbacks, and adding parts
// to a sequence.
#include "engine/tween/TweenManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/tween/TweenRecord.hpp"

namespace engine {

using tweening::Kind;

// Looks a handle up with Find and changes the record behind it, so a call on a stale or empty
// handle does nothing. Delay and loops are fixed once a tween starts or joins a sequence, because
// Place has by then worked them into the part's offset and length; set them before adding the
// part. The sequence calls pass CanTakeParts first and then extend a timeline whose end is the
// sequence's duration.
void TweenManager::SetEase(Tween tween, Ease ease) {
    if (Record* r = Find(tween)) {
        r->ease = ease;
    }
}

void TweenManager::SetDelay(Tween tween, float seconds) {
    Record* r = Find(tween);
    if (r && !r->started && r->sequence == 0) {
        r->delay = std::max(0.0f, seconds);
    }
}

void TweenManager::SetLoops(Tween tween, int count, LoopType type) {
    Record* r = Find(tween);
    if (r && !r->started && r->sequence == 0) {
        // Any negative count becomes -1, endless, and 0 becomes one round.
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
}

void TweenManager::SetOnUpdate(Tween tween, std::function<void()> callback) {
    if (Record* r = Find(tween)) {
        r->onUpdate = std::move(callback);
    }
}

void TweenManager::SetOnComplete(Tween tween, std::function<void()> callback) {
    if (Record* r = Find(tween)) {
        r->onComplete = std::move(callback);
    }
}

void TweenManager::SetUnscaled(Tween tween, bool unscaled) {
    if (Record* r = Find(tween)) {
        r->unscaled = unscaled;
    }
}

void TweenManager::Kill(Tween tween, bool complete) {
    Record* r = Find(tween);
    // A part cannot be killed by its own handle, only along with its sequence.
    if (r && r->sequence == 0) {
        Kill(tween.index_, complete);
    }
}

bool TweenManager::IsPlaying(Tween tween) const {
    const Record* r = Find(tween);
    if (!r) {
        return false;
    }
    if (r->sequence == 0) {
        return r->started;
    }
    // The end is exclusive, so a part counts as playing from its offset up to, but not at, its
    // last moment.
    return At(r->sequence).started && r->partTime >= 0.0f && r->partTime < r->length;
}

bool TweenManager::CanTakeParts(const Record* sequence) const {
    if (!sequence || sequence->kind != Kind::Sequence) {
        return false;
    }
    // Elapsed time also builds up during the delay, so a sequence still waiting is closed too.
    if (sequence->started || sequence->elapsed > 0.0) {
        Log::Warning("A sequence takes no new parts once it has started");
        return false;
    }
    return true;
}

void TweenManager::Place(uint32_t sequence, uint32_t part, float begin) {
    Record& s = At(sequence);
    Record& p = At(part);
    p.sequence = sequence;
    // A part of 0.5 seconds with 2 loops and a 0.2 delay, begun at 1.0, gets offset 1.2 and length
    // 1.0, and the sequence then lasts at least 2.2.
    p.offset = begin + p.delay;
    p.length = p.duration * static_cast<float>(p.loops);
    s.duration = std::max(s.duration, p.offset + p.length);
    // Keeps parts sorted by offset; upper_bound puts equal offsets in the order they were added.
    auto at =
        std::upper_bound(s.parts.begin(), s.parts.end(), p.offset,
                         [&](float offset, uint32_t other) { return offset < At(other).offset; });
    s.parts.insert(at, part);
}

void TweenManager::AddPart(Sequence sequence, Tween part, Placement placement, float at) {
    Record* s = Find(sequence);
    Record* p = Find(part);
    if (!p || !CanTakeParts(s)) {
        return;
    }
    if (p->kind == Kind::Sequence) {
        Log::Warning("A sequence cannot be a part of another sequence");
        return;
    }
    if (p->sequence != 0 || p->started || p->elapsed > 0.0) {
        Log::Warning("Only a tween that has not started and is in no sequence can join a sequence");
        return;
    }
    if (p->loops < 0) {
        Log::Warning("An endless tween plays once inside a sequence");
        // A count of -1 would give the part a negative length.
        p->loops = 1;
    }
    float begin = s->duration;
    if (placement == Placement::Join) {
        begin = s->groupStart;
    } else if (placement == Placement::Insert) {
        begin = std::max(0.0f, at);
    }
    // A later Join begins here, without this part's delay. After a 1 second part, an appended one
    // begins at 1 and a joined one also at 1.
    s->groupStart = begin;
    Place(sequence.index_, part.index_, begin);
}

void TweenManager::AddInterval(Sequence sequence, float seconds) {
    Record* s = Find(sequence);
    if (CanTakeParts(s)) {
        s->duration += std::max(0.0f, seconds);
    }
}

void TweenManager::AddCallback(Sequence sequence, std::function<void()> callback) {
    Record* s = Find(sequence);
    if (!CanTakeParts(s)) {
        return;
    }
    // Allocate may grow records_, but s stays valid because each record is a separate heap object.
    uint32_t index = Allocate();
    At(index).kind = Kind::Callback;
    At(index).onComplete = std::move(callback);
    Place(sequence.index_, index, s->duration);
}

}  // namespace engine
