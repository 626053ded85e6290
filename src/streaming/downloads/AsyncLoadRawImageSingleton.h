#pragma once

#include "engine/Vocabulary.h"

/// The scale of a flat quad that shows a picture of that size: its longer side becomes 1, on x or on z.
Vector3 QuadScaleOf(float width, float height);

/// Shows local pictures and videos on flat objects. A file that cannot be read is logged; one that is no picture, or an
/// object that is gone by then, changes nothing.
class AsyncLoadRawImageSingleton : public Component {
public:
    static AsyncLoadRawImageSingleton& Instacne();

    // Stopping the run that these two give drops the load.
    /// Also scales the object to the picture.
    Ref<SequenceRun> LoadQuadImage1(const Ref<SceneObject>& rawImage, std::string path);
    Ref<SequenceRun> LoadQuadImage2(const Ref<SceneObject>& rawImage, std::string path);
    /// Plays without sound, on a video player that is added if need be.
    void LoadQuadVoide(const Ref<SceneObject>& rawImage, std::string path);

private:
    static inline Ref<AsyncLoadRawImageSingleton> _instance;
};
