#pragma once

#include "engine/Vocabulary.h"
#include "engine/render/Texture2D.h"

/// Decodes a PNG or JPG file on a worker, and hands the texture to `use`. Anything else ends silently.
Sequence DecodePicture(Bytes file, std::function<void(const Ref<Texture2D>&)> use);
