/*
 * Lets scripts switch bits of scenery: one moon phase or place marker out of several, a countdown
 * text, a pendant's material. The moon and the markers share one helper that works with an index
 * from 0, and each caller converts its own numbering to that. The moon finds its objects among its
 * children when it is created, while the other components rely on fields that are filled in
 * beforehand.
 */
#include "world/activities/SceneControls.h"

#include "core/logging/Logger.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/Text3D.h"

namespace {

/// Takes a copy of the list, since showing an object may run a script.
void ShowOnly(const std::vector<Ref<SceneObject>> objects, int shown) {
    // An index outside the list matches no object, so all of them are hidden and no range check is
    // needed.
    for (int i = 0; i < std::ssize(objects); ++i) objects[i]->SetActive(i == shown);
}

}  // namespace

// The order of the children matters: child 0 becomes `moon03` and child 3 becomes `moon00`. All
// four must exist by the time this runs.
void GuoChaoMoonCtrl::OnCreate() {
    int child = 0;
    for (Ref<SceneObject>* moon : {&moon03, &moon02, &moon01, &moon00})
        *moon = GetTransform().GetChild(child++).Owner();
}

void GuoChaoMoonCtrl::SetMoonShow(int num) {
    Logger::Log(Format("SetMoonShow ==={0}", num));
    // The list runs opposite to the order of the children, so that the index equals the phase: 0
    // shows `moon00`, the fourth child.
    ShowOnly({moon00, moon01, moon02, moon03}, num);
}

void GuoChaoMoonCtrl::Describe(Type<GuoChaoMoonCtrl>& type) {
    type.Method("SetMoonShow", &GuoChaoMoonCtrl::SetMoonShow);
}

void ParkingCtrl::Describe(Type<ParkingCtrl>& type) {
    type.Field("m_particle", &ParkingCtrl::m_particle, Stored | Script);
}

void ParkingItem::SetBumperTimeCountDown(std::string text) {
    // Each new text also brings the countdown back into view, so no separate call is needed after
    // it was hidden.
    TimeCountdown->Owner().SetActive(true);
    TimeCountdown->SetText(std::move(text));
}

void ParkingItem::HiddeBumpeCarTimeCountDown() {
    TimeCountdown->Owner().SetActive(false);
}

void ParkingItem::SetPlacePosObjectShow(int index) {
    // Index 1 becomes 0, the first marker; index 0 becomes -1, which hides them all.
    ShowOnly(carPosLogic, index - 1);
}

void ParkingItem::Describe(Type<ParkingItem>& type) {
    type.Field("TimeCountdown", &ParkingItem::TimeCountdown, Stored | Script)
        .Field("carPosLogic", &ParkingItem::carPosLogic, Stored | Script)
        .Method("SetBumperTimeCountDown", &ParkingItem::SetBumperTimeCountDown)
        .Method("HiddeBumpeCarTimeCountDown", &ParkingItem::HiddeBumpeCarTimeCountDown)
        .Method("SetPlacePosObjectShow", &ParkingItem::SetPlacePosObjectShow);
}

void PendantChangeMat::SetModelShowViewMat() {
    meshRenderer->SetSharedMaterial(Mat_CreateView);
}

void PendantChangeMat::Describe(Type<PendantChangeMat>& type) {
    type.Field("Mat_CreateView", &PendantChangeMat::Mat_CreateView, Stored | Script)
        .Field("Mat_ModelShow", &PendantChangeMat::Mat_ModelShow, Stored | Script)
        .Field("meshRenderer", &PendantChangeMat::meshRenderer, Stored | Script)
        .Method("SetModelShowViewMat", &PendantChangeMat::SetModelShowViewMat);
}
