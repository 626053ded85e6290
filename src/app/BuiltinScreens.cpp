/*
 * Gives `BuiltinAssets` one loader per embedded file, which imports the file's content and yields
 * the first asset that results.
 */
#include "app/BuiltinScreens.h"

#include "engine/Vocabulary.h"
#include "engine/assets/AssetImporters.h"
#include "engine/base/EmbeddedFile.h"
#include "engine/object/BuiltinAssets.h"

namespace Vessa {
std::span<const EmbeddedFile> EmbeddedScreens();
}

void AddBuiltinScreens() {
    for (const EmbeddedFile& file : EmbeddedScreens()) {
        // The loader holds a reference to `file`, not a copy, so the embedded table must outlive
        // it.
        BuiltinAssets::Add(std::string(AssetNameOf(file.name)), [&file] {
            return AssetImporters::Import({std::string(file.name), ToBytes(file.content)}).front();
        });
    }
}
