#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

#include "engine/base/Immortal.h"
#include "engine/base/Log.h"

namespace Ravo {

/// A pool for one thread that hands out the element released last. It owns every element that it has made.
template <class T>
class ObjectPool {
public:
    using ElementAction = std::function<void(T&)>;

    explicit ObjectPool(ElementAction actionOnGet = {}, ElementAction actionOnRelease = {})
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    std::size_t countAll() const { return elements_.size(); }
    std::size_t countInactive() const { return m_Stack.size(); }
    std::size_t countActive() const { return countAll() - countInactive(); }

    T& Get() {
        if (m_Stack.empty()) m_Stack.push_back(&elements_.emplace_back());
        T& element = *m_Stack.back();
        m_Stack.pop_back();
        if (m_ActionOnGet) m_ActionOnGet(element);
        return element;
    }

    /// `element` must come from `Get`. A second release is logged, and does nothing.
    void Release(T& element) {
        if (std::find(m_Stack.rbegin(), m_Stack.rend(), &element) != m_Stack.rend()) {
            return Vessa::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
        }
        if (m_ActionOnRelease) m_ActionOnRelease(element);
        m_Stack.push_back(&element);
    }

private:
    std::deque<T> elements_;
    std::vector<T*> m_Stack;
    ElementAction m_ActionOnGet;
    ElementAction m_ActionOnRelease;
};

/// Scratch lists, which come empty and keep their room. Main thread only.
template <class T>
class ListPool {
public:
    static std::vector<T>& Get() { return Vessa::Immortal<Lists>().Get(); }
    static void Release(std::vector<T>& list) { Vessa::Immortal<Lists>().Release(list); }

private:
    struct Lists : ObjectPool<std::vector<T>> {
        Lists() : ObjectPool<std::vector<T>>({}, [](std::vector<T>& list) { list.clear(); }) {}
    };
};

}  // namespace Ravo
