#pragma once

#include "engine/Vocabulary.h"

/// What every `MonoSingleton` has in common.
class SingletonComponent : public Component {
public:
    /// Does nothing: `T::Instance().Startup()` brings a singleton into being at a chosen moment.
    void Startup() {}
    virtual void Dispose() {}

protected:
    virtual void Init() {}
    /// A class that overrides this does without `Init`.
    void OnCreate() override { Init(); }

    /// An active component of that type in the scene, else the one on "Boot", else nothing.
    static Ref<Component> FindExisting(const TypeInfo& type);
    static SceneObject& BootObject();
};

/// The one component of class `T`: the one that a scene holds, or else one on the persistent "Boot" object.
template <class T>
class MonoSingleton : public SingletonComponent {
public:
    static T& Instance() {
        if (!mInstance) mInstance = Cast<T>(FindExisting(TypeOf<T>()));
        if (!mInstance) mInstance = BootObject().AddComponent<T>();
        return *mInstance;
    }

    /// The instance in use, without making one: for code that runs while things are torn down.
    static const Ref<T>& Existing() { return mInstance; }

    /// The next `Instance()` makes a new component.
    void DestroySelf() {
        Dispose();
        DestroyImmediate(std::exchange(mInstance, nullptr));
    }

protected:
    /// Gives scripts `Instance`, `Startup`, `DestroySelf` and `Dispose`.
    static Type<T>& DescribeSingleton(Type<T>& type) {
        return type.Property("Instance", &Instance)
            .Method("Startup", &T::Startup)
            .Method("DestroySelf", &T::DestroySelf)
            .Method("Dispose", &T::Dispose);
    }

private:
    static inline Ref<T> mInstance;
};

/// A component on which class-level code runs its sequences.
class CoroutineTool : public MonoSingleton<CoroutineTool> {};
