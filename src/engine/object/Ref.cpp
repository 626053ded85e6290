/*
 * Ends the lives of shared objects: the strong count decides when an object is deleted, both
 * counts together when its anchor is. Retiring empties the handles first and leaves the memory to
 * a later sweep.
 */
#include "engine/object/Ref.h"

#include <vector>

#include "engine/base/Immortal.h"
#include "engine/reflect/TypeInfo.h"

namespace Vessa {
namespace {

struct Retired : std::vector<Shared*> {};

}  // namespace

void Anchor::OnLastHandleGone() {
    if (object) {
        delete std::exchange(object, nullptr);  // Its destructor lets go of this anchor.
    } else if (weak == 0) {
        delete this;
    }
}

void Anchor::ReleaseWeak() {
    if (--weak == 0 && strong == 0) delete this;
}

void ThrowEmptyHandle(const std::type_info& type) {
    throw Error(Format("the {0} is absent or has been destroyed", TypeInfo::Of(type).Name()));
}

Shared::~Shared() {
    anchor_->object = nullptr;
    // A member or static still carries the strong count from its construction, which `New` takes
    // off the objects it makes.
    if (!ownedByHandles_) --anchor_->strong;
    anchor_->ReleaseWeak();
}

std::string Shared::ToString() const {
    return GetType().Name();
}

const TypeInfo& Shared::FindType() const {
    type_ = &TypeInfo::Of(typeid(*this));
    return *type_;
}

void Shared::Retire() {
    if (!IsAlive()) return;
    anchor_->object = nullptr;
    if (ownedByHandles_) Immortal<Retired>().push_back(this);
}

void Shared::FreeRetired() {
    Retired& retired = Immortal<Retired>();
    while (!retired.empty()) {
        // Destructors may retire further objects; these land in the emptied list and the outer
        // loop takes them next.
        for (Shared* object : std::exchange(retired, {})) delete object;
    }
}

}  // namespace Vessa
