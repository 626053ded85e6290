#pragma once

#include <memory>

/// The one instance of a plain class `T`, for managers that need no component.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& instance() {
        if (!m_instance) {
            m_instance = std::make_unique<T>();
            m_instance->Init();
        }
        return *m_instance;
    }

    /// Drops the instance without `Dispose`.
    static void Release() { m_instance.reset(); }

    virtual void Init() {}
    virtual void Dispose() = 0;

private:
    static inline std::unique_ptr<T> m_instance;
};
