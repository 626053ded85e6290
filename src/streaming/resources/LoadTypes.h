#pragma once

#include "engine/Vocabulary.h"

namespace Tessel {

/// Requests are taken in falling order; of the `Low` ones only one a frame.
enum class AsyncPriority : std::int16_t { Low = -1, Async = 0, AsyncHigh = 2, Text = 3 };

enum class LoadCallBackType {
    None,
    Async,
    AsyncArray,
    AsyncPrefabInstantiate,
    AsyncPrefabInstantiateArray,
    Release,
    Cancel
};

enum class LoaderOption { CleanMemory, ForceCleanup };

enum class TesselMode { Bundle, Empty, Editor };

/// The id of a load that failed before it was queued.
inline constexpr int kNoRequest = -1;

/// Each receives the request's id, and what it loaded: empty where that failed or was cancelled.
using CallBackObject = Callback<void(int, const Ref<Object>&)>;
using CallBackObjectArray = Callback<void(int, const std::vector<Ref<Object>>&)>;

/// What is set on a new instance before it is delivered.
struct InstantiateInfo {
    std::optional<bool> active;
    /// In the world.
    std::optional<Vector3> pos;
    std::optional<Vector3> scale;

    bool IsEmpty() const { return !active && !pos && !scale; }
    /// Takes over what `other` sets, and keeps the rest.
    void Merge(const InstantiateInfo& other);
    void ApplyTo(const Ref<SceneObject>& instance) const;
};

}  // namespace Tessel
