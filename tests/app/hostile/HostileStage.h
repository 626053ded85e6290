#pragma once

#include <map>

#include "engine/reflect/TypeInfo.h"
#include "support/TestSupport.h"

/// One way for a script to use a member: a call of an overload, or a field's reading or writing.
struct Use {
    /// A Lua chunk that works on the global `self`, with "{0}" where the arguments go.
    std::string pattern;
    const TypeInfo* type = nullptr;
    const Member* member = nullptr;
    std::vector<const Shape*> parameters;
    const Shape* result = nullptr;

    /// Of the script-visible members that the class has, inherited ones too.
    static std::vector<Use> AllOf(const TypeInfo& type);

    bool MayChangeTheWorld() const;
    std::vector<std::string> OrdinaryArguments() const;
    std::string With(std::span<const std::string> arguments) const;
};

/// The module with a little content, a camera, a canvas and an interpreter, inside the `Sandbox`. It finds instances of
/// any class as a script would: by adding a component, calling the class or asking a member that gives one.
class HostileStage {
public:
    enum class Life { Short, Full };

    HostileStage();
    ~HostileStage();

    /// Runs the chunk with `self` an instance of the class, and then a frame. The instance serves until it is destroyed
    /// or the stage is cleared.
    void Attempt(const Use& use, std::span<const std::string> arguments);
    /// Draws a copy of a template and destroys it. In a full life it is also cloned, and switched off and on.
    void Show(SceneObject& original, Life life);
    /// Takes away what was put up since the start.
    void Clear();

    /// Nil when no way to one is known. A furnished component has an object in each of its empty references.
    Value Sample(const TypeInfo& type, bool furnished = true);
    void Furnish(Shared& object);

private:
    void OfferSamples();
    Value Receiver(const TypeInfo& type);
    Value AddTo(SceneObject& object, const TypeInfo& type, bool furnished);
    /// Puts an asset to use in some of the engine's components.
    void Exhibit(const Value& asset);
    Value Make(const TypeInfo& type);
    Value Produce(const TypeInfo& type);
    Ref<SceneObject> NewObject();
    void RunFrame(bool mustDraw);
    /// So that timers, delays and tweens come to their ends.
    void LetSecondsPass();

    Ref<LuaState> lua_;
    Ref<Transform> canvas_;
    /// The components among the receivers share this object.
    Ref<SceneObject> host_;
    std::map<const TypeInfo*, Value> receivers_;
    std::vector<Ref<Component>> fixtures_;
    /// Every use that gives an object.
    std::vector<Use> producers_;
    std::vector<const TypeInfo*> making_;
    /// Class-level values as they were before the attempts.
    std::map<const Member*, Value> settings_;
};
