#pragma once

#include "core/pools/ObjectPool.h"
#include "engine/base/ScopeExit.h"
#include "engine/ui/canvas/UiMesh.h"

/// Lets `edit` change the mesh as a list of three vertices for each triangle. The list is pooled, so that a text that
/// changes every frame does not allocate one each time.
template <class Edit>
void EditTriangles(Vessa::UiMesh& mesh, const Edit& edit) {
    using Pool = Ravo::ListPool<Vessa::UiVertex>;
    std::vector<Vessa::UiVertex>& list = Pool::Get();
    const Vessa::ScopeExit release([&] { Pool::Release(list); });
    for (const std::uint32_t index : mesh.indices) list.push_back(Vessa::At(mesh.vertices, index));
    edit(list);
    // The mesh's old list goes to the pool in its place.
    mesh.SetTriangleList(std::exchange(list, std::move(mesh.vertices)));
}
