/*
 * Keeps the shared property blocks in one table, keyed by instance id. Entries stay until they are
 * deleted, so whoever asks for a block by id must also see to its removal.
 */
#include "world/materials/MaterialPropertyBlockUtility.h"

#include <unordered_map>

#include "engine/base/Immortal.h"

namespace {

struct BlockTable {
    std::unordered_map<int, Ref<MaterialPropertyBlock>> blocks;
};

}  // namespace

Ref<MaterialPropertyBlock> MaterialPropertyBlockUtility::GetBlock(int instanceID) {
    Ref<MaterialPropertyBlock>& block = Immortal<BlockTable>().blocks[instanceID];
    // Indexing has just added an empty handle for a new id; the reference fills it in place.
    if (!block) block = New<MaterialPropertyBlock>();
    return block;
}

void MaterialPropertyBlockUtility::SetBlock(int instanceID, const Ref<MaterialPropertyBlock>& block) {
    if (block) Immortal<BlockTable>().blocks[instanceID] = block;
}

void MaterialPropertyBlockUtility::DeleteBlock(int instanceID) {
    Immortal<BlockTable>().blocks.erase(instanceID);
}
