#pragma once

#include "engine/Vocabulary.h"

/// Releases sky lanterns, as its children, one every few seconds.
class KongMingGenerater : public Component {
public:
    // The two templates.
    Ref<SceneObject> lanternObj, lanternObj2;
    /// The most lanterns at once.
    int LampLimit = 10;

    /// Releases lanterns until the limit is reached; it does not take up again when some have gone.
    void GenerateLamp() { StartSequence(ReleaseLanterns()); }
    void ClearLamp();

    static void Describe(Type<KongMingGenerater>& type);

private:
    void OnStart() override { selfTrans = GetTransform(); }
    Sequence ReleaseLanterns();

    Ref<Transform> selfTrans;
};

/// A lantern: it drifts upwards, and goes when it is high above the street.
class KongmingLamp : public Component {
private:
    void OnStart() override;
    void OnFrame() override;

    Vector3 speed;
};
