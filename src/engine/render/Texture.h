/*
 * Holds the sampling settings that all kinds of texture share, and leaves the size and the
 * device's copy to derived classes. The setters only store a mode; whoever draws has to fetch it
 * through GetSampling.
 */
#pragma once

#include "engine/gpu/Sampling.h"
#include "engine/math/Vector.h"
#include "engine/object/Object.h"

namespace Vessa {

// A declaration is enough here, since Upload only returns a reference.
class GpuTexture;

/// What a shader samples.
class Texture : public Object {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    Vector2 Size() const { return {static_cast<float>(Width()), static_cast<float>(Height())}; }

    FilterMode GetFilterMode() const { return sampling_.filter; }
    void SetFilterMode(FilterMode mode) { sampling_.filter = mode; }
    TextureWrapMode WrapMode() const { return sampling_.wrap; }
    void SetWrapMode(TextureWrapMode mode) { sampling_.wrap = mode; }
    const Sampling& GetSampling() const { return sampling_; }

    /// Brings the graphics device's copy up to date.
    virtual GpuTexture& Upload() const = 0;

    static void Describe(Type<Texture>& type);

private:
    Sampling sampling_;
};

}  // namespace Vessa
