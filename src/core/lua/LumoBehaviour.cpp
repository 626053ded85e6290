#include "core/lua/LumoBehaviour.h"

#include "engine/reflect/Type.h"

void ILumoBehaviour::Call(std::string_view function) const {
    if (const Ref<Table> self = table_) FromValue<Callback<void(Ref<Table>)>>(self->Get(function))(self);
}

void LumoBehaviour::SetLuaBehaviour(const Ref<Table>& behaviour) {
    if (!behaviour || lumoBehaviour) return;
    lumoBehaviour = ILumoBehaviour(behaviour);
    Wake();
    if (Owner().IsActiveInHierarchy()) lumoBehaviour.OnEnable();
}

void LumoBehaviour::Wake() {
    if (!lumoBehaviour || awake_) return;
    awake_ = true;
    lumoBehaviour.Awake();
}

void LumoBehaviour::OnDestroy() {
    lumoBehaviour.OnDestroy();
    lumoBehaviour = ILumoBehaviour();
}

void LumoBehaviour::Describe(Type<LumoBehaviour>& type) {
    type.Method("SetLuaBehaviour", &LumoBehaviour::SetLuaBehaviour);
}
