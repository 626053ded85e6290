#pragma once

#include "engine/Vocabulary.h"

// Scenery of the three venue styles that depends on whether the owner has unlocked more than the small venue. Each
// hides its objects once, when it starts.

class ChaoliuSceneTierItem : public Component {
public:
    // Only in the small venue.
    Ref<SceneObject> tier1_Item, tier1_Item2;
    /// Only in a larger one.
    Ref<SceneObject> tier2_Item;

    static void Describe(Type<ChaoliuSceneTierItem>& type);

private:
    void OnStart() override;
};

class GuoChaoSceneTierItem : public Component {
public:
    // Only in the small venue.
    Ref<SceneObject> tier1_Item, tier1_Item1, tier1_Item2;

    static void Describe(Type<GuoChaoSceneTierItem>& type);

private:
    void OnStart() override;
};

class KejiSceneTierItem : public Component {
public:
    /// Only in the small venue.
    Ref<SceneObject> tier1_Item;

    static void Describe(Type<KejiSceneTierItem>& type);

private:
    void OnStart() override;
};
