// A sound of a bundle: the importer of ".wav", ".ogg" and ".mp3" reads any of the three by its content.

#include "AssetImport.h"
#include "engine/EngineTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vessa::RegisterEngineTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Fuzz::ImportAsset("Assets/AssetsPackage/Fuzz/input.wav", data, size);
}

// The library leaks the header of an Ogg Vorbis file that it then refuses as malformed (tests/support/leaks.supp).
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier): LSan asks for it
    return "leak:vorbis_info_init\n";
}

// Without a report of that suppression after every input that leaks it, which would bury libFuzzer's progress.
extern "C" const char* __lsan_default_options() {  // NOLINT(bugprone-reserved-identifier): LSan asks for it
    return "print_suppressions=0";
}
