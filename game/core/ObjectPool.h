#pragma once
// ObjectPool<T>: a store of idle items, last in first out, that asks its
// owner's callbacks to create, hand out, take back and discard items.
//
// Items are handles (T compares equal when it refers to the same thing); the
// pool never owns what they refer to. A return of an item that is already
// idle is refused (AlreadyIdle) and changes nothing. Callbacks must not use
// the pool they belong to. Main thread only.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace GameTemplate::Gameplay {

template <class T>
class ObjectPool {
public:
    struct Callbacks {
        std::function<T()> create;
        std::function<void(T&)> onGet;
        std::function<void(T&)> onReturn;
        // For a return while maxSize items are already idle.
        std::function<void(T&)> onDiscard;
    };

    enum class ReturnResult { Kept, Discarded, AlreadyIdle };

    // `capacity` is the idle store's initial room; `maxSize` the most idle
    // items kept. Nothing is created in advance.
    ObjectPool(Callbacks callbacks, int capacity, int maxSize) : _callbacks(std::move(callbacks)), _maxSize(maxSize) {
        _idle.reserve(static_cast<size_t>(std::max(capacity, 0)));
    }

    // The item returned last, else a new one; onGet has run on it.
    [[nodiscard]] T Get() {
        T item{};
        if (_idle.empty()) {
            item = _callbacks.create();
        } else {
            item = std::move(_idle.back());
            _idle.pop_back();
        }
        _callbacks.onGet(item);
        return item;
    }

    ReturnResult Return(T item) {
        if (std::find(_idle.begin(), _idle.end(), item) != _idle.end()) return ReturnResult::AlreadyIdle;
        _callbacks.onReturn(item);
        if (static_cast<int>(_idle.size()) < _maxSize) {
            _idle.push_back(std::move(item));
            return ReturnResult::Kept;
        }
        _callbacks.onDiscard(item);
        return ReturnResult::Discarded;
    }

    [[nodiscard]] int CountIdle() const { return static_cast<int>(_idle.size()); }

private:
    Callbacks _callbacks;
    int _maxSize;
    std::vector<T> _idle;
};

}  // namespace GameTemplate::Gameplay
