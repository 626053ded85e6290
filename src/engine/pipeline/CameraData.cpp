/*
 * Registers the camera's rendering options with the reflection system under their field names,
 * each flagged for both scripts and storage.
 */
#include "engine/pipeline/CameraData.h"

#include "engine/reflect/Type.h"

namespace Vessa {

void CameraData::Describe(Type<CameraData>& type) {
    type.Field("renderType", &CameraData::renderType, Script | Stored)
        .Field("cameraStack", &CameraData::cameraStack, Script | Stored)
        .Field("renderPostProcessing", &CameraData::renderPostProcessing, Script | Stored)
        .Field("renderShadows", &CameraData::renderShadows, Script | Stored);
}

}  // namespace Vessa
