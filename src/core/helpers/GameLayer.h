#pragma once

#include "engine/Vocabulary.h"

/// The layers that the scenes are set up with.
class GameLayer {
public:
    static constexpr int Default = 0;
    static constexpr int TransparentFx = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Sprite = 8;
    static constexpr int Tree = 9;
    static constexpr int Ground = 10;
    static constexpr int Obstacle = 11;
    static constexpr int ObstacleMid = 12;
    static constexpr int ObstacleLow = 13;
    static constexpr int Player = 14;
    static constexpr int PostProcessing = 15;
    static constexpr int ModelShow = 16;
    static constexpr int Shadow = 17;
    static constexpr int Monster = 18;
    static constexpr int BulletHit = 19;

    /// Gives the engine the names of these layers, and of those that the world's components look up by name.
    static void NameLayers();

    /// An empty handle is ignored. The children include the inactive ones.
    static void SetLayer(const Ref<SceneObject>& object, int layer, bool isChangeChildren);

    static void Describe(Type<GameLayer>& type);
};
