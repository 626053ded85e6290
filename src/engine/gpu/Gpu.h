#pragma once

#include <optional>

#include "engine/base/Bytes.h"
#include "engine/gpu/DrawState.h"
#include "engine/math/Color.h"

namespace Vessa {

/// The graphics device. Making any of its objects starts it; it stops with the frame loop, and objects may outlive it.
/// Main thread only.
class Gpu {
public:
    /// Since the start.
    struct Counters {
        std::int64_t drawCalls = 0;
        std::int64_t targetsCreated = 0;
        /// Textures, meshes, programs and targets that exist now, whether or not the device still runs.
        std::int64_t objectsHeld = 0;
    };
    /// The uniform blocks that all programs share.
    enum class Block { View, Lighting };
    static constexpr const char* kBlockNames[] = {"View", "Lighting"};
    static constexpr std::size_t kMaxBlockSize = 2048;

    static Counters counters;

    /// Raises an `Error` when there is no device.
    static void Start();
    static bool IsRunning();

    /// `mirrored` swaps front and back, for a matrix that turns the triangles inside out.
    static void SetState(const DrawState& state, bool mirrored = false);
    static void SetBlock(Block block, const void* data, std::size_t size);
    /// Of the bound target.
    static void Clear(std::optional<Color> color, bool depthAndStencil);

    /// Waits until all that was asked for is drawn.
    static void Finish();
    /// The oldest error that GL has not yet reported; 0 for none.
    static unsigned TakeError();
};

}  // namespace Vessa
