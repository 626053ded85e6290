#include "core/buffers/BufferTypes.h"

#include "core/buffers/StreamBufferPool.h"
#include "engine/reflect/Type.h"

void RegisterBufferTypes() {
    using namespace CustomDataStruct;
    Register<ByteArray, MemoryStream, BinaryReader, BinaryWriter, BinaryWriterExtentions, StreamBuffer,
             StreamBufferPool>();
}
