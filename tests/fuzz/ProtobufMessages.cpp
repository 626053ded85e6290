// A protocol-buffers message that a script decodes, after it has loaded the descriptor set of its schema. The input
// holds the set's size in four little-endian bytes, the set, the message type's name and a line end, and the message.

#include "FuzzTarget.h"
#include "engine/EngineTypes.h"
#include "engine/Vocabulary.h"
#include "engine/base/LittleEndian.h"
#include "engine/script/LuaState.h"

namespace {

using Decode = Callback<void(std::string_view schema, std::string_view typeName, std::string_view message)>;

struct Scripts {
    Ref<LuaState> state = New<LuaState>();
    Decode decode;
};

Scripts& Current() {
    static Scripts scripts;
    return scripts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterEngineTypes();
    // Each input has a module of its own, so that the schemas of earlier ones are not at hand.
    Current().state->DoString(R"(
        function Decode(schema, typeName, message)
            package.loaded.pb = nil
            local pb = require "pb"
            pb.load(schema)
            return pb.decode(typeName, message)
        end)");
    Current().decode = Current().state->Get<Decode>("Decode");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = Fuzz::Text(data, size);
    if (input.size() < sizeof(std::uint32_t)) return 0;
    const std::size_t schemaSize = ReadLittleEndian<std::uint32_t>(AsBytes(input));
    input.remove_prefix(sizeof(std::uint32_t));
    if (schemaSize > input.size()) return 0;
    const std::string_view schema = input.substr(0, schemaSize);
    input.remove_prefix(schemaSize);
    const std::size_t nameEnd = std::min(input.find('\n'), input.size());
    const std::string_view typeName = input.substr(0, nameEnd);
    const std::string_view message = input.substr(std::min(nameEnd + 1, input.size()));

    Fuzz::Guarded([&] { Current().decode(schema, typeName, message); });
    Current().state->FullCollect();
    return 0;
}
