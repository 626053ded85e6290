/*
 * Builds the shared object while instance_ is empty and marks it before returning it.
 */
#include "packagefs/runtime/TesselGameObject.h"

namespace Tessel {

SceneObject& TesselGameObject::Instance() {
    if (!instance_) {
        instance_ = SceneObject::Create("TesselGameObject");
        instance_->KeepAcrossLoads();
    }
    return *instance_;
}

}  // namespace Tessel
