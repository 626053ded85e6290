#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class Material;
class MeshRenderer;
class Text3D;
}  // namespace Vessa

// Small pieces of scenery that the scripts work. They depend on the spelling of the members.

/// Its four children are the moon's phases, the last child being phase 0.
class GuoChaoMoonCtrl : public Component {
public:
    /// Any number but 0 to 3 hides them all.
    void SetMoonShow(int num);

    static void Describe(Type<GuoChaoMoonCtrl>& type);

private:
    void OnCreate() override;

    Ref<SceneObject> moon00, moon01, moon02, moon03;
};

class ParkingCtrl : public Component {
public:
    Ref<SceneObject> m_particle;

    static void Describe(Type<ParkingCtrl>& type);
};

/// A bumper car's parking place.
class ParkingItem : public Component {
public:
    Ref<Text3D> TimeCountdown;
    /// The place markers.
    std::vector<Ref<SceneObject>> carPosLogic;

    void SetBumperTimeCountDown(std::string text);
    void HiddeBumpeCarTimeCountDown();
    /// Shows that marker alone, counting from 1.
    void SetPlacePosObjectShow(int index);

    static void Describe(Type<ParkingItem>& type);
};

class PendantChangeMat : public Component {
public:
    Ref<Material> Mat_CreateView;
    Ref<Material> Mat_ModelShow;
    Ref<MeshRenderer> meshRenderer;

    /// Puts on `Mat_CreateView`, despite its name.
    void SetModelShowViewMat();

    static void Describe(Type<PendantChangeMat>& type);
};
