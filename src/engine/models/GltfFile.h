#pragma once

#include <memory>

#include "engine/assets/AssetFile.h"
#include "engine/base/Error.h"

namespace tinygltf {
class Model;
}

namespace Vessa {

/// A parsed ".gltf" or ".glb" file, with checked access to its binary data: the parser takes offsets, counts and
/// indices on trust. Everything raises an `Error` for a malformed file. Any thread.
class GltfFile {
public:
    /// An accessor's elements, one after another.
    template <class T>
    struct Elements {
        std::vector<T> numbers;
        std::size_t width = 1;

        std::size_t Count() const { return numbers.size() / width; }
        const T* operator[](std::size_t element) const { return numbers.data() + element * width; }
    };

    /// Buffers and pictures come from the file itself and its companions, never from the disk.
    explicit GltfFile(const AssetFile& file);
    ~GltfFile();

    /// The names of the outside files that it refers to.
    static std::vector<std::string> Companions(const AssetFile& file);

    const tinygltf::Model& Content() const { return *model_; }

    /// Finite numbers, with from `minWidth` to `maxWidth` in each element.
    Elements<float> ReadFloats(int accessor, std::size_t minWidth, std::size_t maxWidth);
    Elements<std::uint32_t> ReadIntegers(int accessor, std::size_t width);
    /// The picture's file; empty when it is missing.
    ByteSpan ImageFile(int image) const;

    /// Counts memory against a limit, since a small file can name the same data over and over.
    void Charge(std::size_t count, std::size_t bytesEach);

private:
    template <class T>
    Elements<T> Read(int accessor, std::size_t minWidth, std::size_t maxWidth);
    ByteSpan View(int bufferView) const;
    /// From the first of `count` elements in a buffer view to the end of the last.
    ByteSpan Slice(int bufferView, std::size_t offset, std::size_t count, std::size_t size, std::size_t stride) const;

    std::unique_ptr<tinygltf::Model> model_;
    std::size_t charged_ = 0;
};

}  // namespace Vessa
