#pragma once

#include "engine/scene/SceneObject.h"

namespace Vessa {

/// The ears of the scene. The one enabled last hears; without one, sound is heard from the origin.
class AudioListener : public Component {
public:
    /// Where a point of the world lies as the listener faces, in world units.
    static Vector3 Locate(Vector3 point);

    static void Describe(Type<AudioListener>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vessa
