#pragma once
#include <vector>

#include "engine/core/World.hpp"

namespace Zolvan {

// Random picks and a bounded list, on the world's shared random generator.
class CollectionExtensions {
public:
    template <class T>
    static const T& GetRandom(const std::vector<T>& list) {
        return GetRandom(list, 0, 0);
    }

    // An element at a random index from min (included) to max (excluded); max 0 means the count.
    template <class T>
    static const T& GetRandom(const std::vector<T>& list, int min, int max) {
        int rng = 0;
        return GetRandom(list, rng, max, min);
    }

    // Note the order: max before min. The drawn index is given back through `rng`.
    template <class T>
    static const T& GetRandom(const std::vector<T>& list, int& rng, int max, int min) {
        if (max == 0) {
            max = static_cast<int>(list.size());
        }
        rng = engine::World::Current().random().Range(min, max);
        return list.at(static_cast<size_t>(rng));
    }

    // Appends while the list holds fewer than maxCount items; otherwise drops the oldest, so the
    // list keeps the newest maxCount items.
    template <class T>
    static void Push(std::vector<T>& list, T item, int maxCount) {
        if (maxCount <= 0) {
            return;
        }
        if (static_cast<int>(list.size()) < maxCount) {
            list.push_back(std::move(item));
            return;
        }
        for (int i = 1; i < maxCount; ++i) {
            list[static_cast<size_t>(i - 1)] = std::move(list[static_cast<size_t>(i)]);
        }
        list[static_cast<size_t>(maxCount - 1)] = std::move(item);
    }
};

}  // namespace Zolvan
