// A shader's text, as a package or an update delivers it.

#include "FuzzTarget.h"
#include "engine/pipeline/ShaderFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Fuzz::Guarded([&] { Vessa::ShaderFile::Parse(Fuzz::Text(data, size)); });
}
