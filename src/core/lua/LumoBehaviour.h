#pragma once

#include "engine/Vocabulary.h"

/// A script's table, seen as the five lifecycle functions of a component. Each is called with the table as `self`; one
/// that the table lacks is skipped, as are all of them once the interpreter has closed.
class ILumoBehaviour {
public:
    explicit ILumoBehaviour(Ref<Table> table = nullptr) : table_(std::move(table)) {}

    explicit operator bool() const { return static_cast<bool>(table_); }

    void Awake() const { Call("__Awake"); }
    void OnEnable() const { Call("__OnEnable"); }
    void Start() const { Call("__Start"); }
    void OnDisable() const { Call("__OnDisable"); }
    void OnDestroy() const { Call("__OnDestroy"); }

private:
    void Call(std::string_view function) const;

    Ref<Table> table_;
};

/// A component whose lifecycle a script's table follows.
class LumoBehaviour : public Component {
public:
    /// Only the first behaviour is taken. It is woken at once, and enabled if the object is active.
    void SetLuaBehaviour(const Ref<Table>& behaviour);

    static void Describe(Type<LumoBehaviour>& type);

private:
    void OnCreate() override { Wake(); }
    void OnEnable() override { lumoBehaviour.OnEnable(); }
    void OnStart() override { lumoBehaviour.Start(); }
    void OnDisable() override { lumoBehaviour.OnDisable(); }
    void OnDestroy() override;
    /// A component added to an inactive object is created only when the object is activated, which may come after
    /// the behaviour was set and woken: it is woken once either way.
    void Wake();

    ILumoBehaviour lumoBehaviour;
    bool awake_ = false;
};
