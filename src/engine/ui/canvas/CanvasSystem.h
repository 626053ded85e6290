#pragma once

#include <vector>

#include "engine/object/Ref.h"

namespace Vessa {

class Canvas;

/// The toolkit's work in a frame, after the late callbacks: the root canvases fit the screen, then whatever was marked
/// is laid out, meshed and batched. A screen on which nothing changes costs the same whatever it holds.
class CanvasSystem {
public:
    /// Joins the frame loop. Further calls do nothing.
    static void Start();
    /// Does the frame's work now, for a caller that needs the resulting sizes.
    static void Update();

    /// The enabled ones, in the order in which they were enabled.
    static const std::vector<Ref<Canvas>>& Canvases();
    static void Add(Canvas& canvas);
    static void Remove(Canvas& canvas);
};

}  // namespace Vessa
