/*
 * Parses a glTF file held in memory and gives out its numbers and pictures after checking their
 * ranges. The constructor charges for the file's size, walks the JSON for values of the wrong
 * kind, and only then runs the parser, whose file callbacks look in the asset's companions. After
 * that, Read turns an accessor into a flat list: View fits a buffer view into its buffer, Slice
 * fits the elements into that view, and ReadComponent converts each number. The total in charged_
 * grows over the object's whole life and is never given back.
 */
#include "engine/models/GltfFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <limits>

#include <tiny_gltf.h>

#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/data/Json.h"

namespace Vessa {
namespace {

constexpr std::size_t kMaxMemory = std::size_t{1} << 30;
constexpr std::string_view kBinaryMagic = "glTF";
constexpr std::size_t kBinaryHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
// A quantized mesh needs no code of its own, since ReadComponent converts each component type that
// ComponentSize accepts.
constexpr std::string_view kKnownExtensions[] = {"KHR_materials_unlit", "KHR_texture_transform",
                                                 "KHR_mesh_quantization"};

// Copies the bytes because they may not be aligned for T. The caller must have checked that
// sizeof(T) bytes are there.
template <class T>
T Load(const std::uint8_t* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

bool IsBinary(ByteSpan content) {
    return AsText(content).starts_with(kBinaryMagic);
}

/// Takes the first chunk off `chunks`.
ByteSpan TakeChunk(ByteSpan& chunks) {
    // The size is tested first, so the length field can be read and the subtraction can't wrap.
    // With 20 bytes left, a chunk may claim at most 12.
    if (chunks.size() < kChunkHeaderSize || Load<std::uint32_t>(chunks.data()) > chunks.size() - kChunkHeaderSize) {
        throw Error("The model file is cut short");
    }
    const ByteSpan chunk = chunks.subspan(kChunkHeaderSize, Load<std::uint32_t>(chunks.data()));
    chunks = chunks.subspan(kChunkHeaderSize + chunk.size());
    return chunk;
}

/// Also refuses what would take the parser outside the file or off the stack: overlong chunks and deep nesting.
Json ReadJson(ByteSpan content) {
    if (!IsBinary(content)) return Json::Parse(AsText(content));
    // A file that ends within the header leaves an empty span, which TakeChunk then refuses.
    ByteSpan chunks = content.subspan(std::min(kBinaryHeaderSize, content.size()));
    const ByteSpan text = TakeChunk(chunks);
    // The second chunk is optional and is taken only to check its length. Fewer than eight bytes
    // after the first are ignored.
    if (chunks.size() >= kChunkHeaderSize) TakeChunk(chunks);
    return Json::Parse(AsText(text));
}

/// What the keys that shape a model must hold. The parser passes over a value of another kind as if it were absent.
const struct {
    // Has to hold for each of the keys beside it, at whatever level they turn up. Negative indices
    // are refused because the readers take -1 to mean absent, and "scale" may be a number or a
    // list because a normal texture has the one and a node the other.
    bool (*holds)(const Json&);
    std::vector<std::string_view> keys;
} kValueKinds[] = {
    {[](const Json& value) { return value.IsArray(); },
     {"scenes", "nodes", "children", "meshes", "primitives", "materials", "textures", "images", "skins", "joints",
      "animations", "channels", "samplers", "matrix", "translation", "rotation", "baseColorFactor", "emissiveFactor"}},
    {[](const Json& value) { return value.IsObject(); },
     {"attributes", "pbrMetallicRoughness", "baseColorTexture", "emissiveTexture", "extensions"}},
    {[](const Json& value) { return value.IsInteger() && value.AsInteger() >= 0 && value.AsInteger() <= INT_MAX; },
     {"scene", "node", "mesh", "skin", "material", "index", "source", "sampler", "bufferView", "byteOffset", "mode"}},
    {[](const Json& value) { return value.IsNumber() || value.IsArray(); },
     {"scale", "metallicFactor", "roughnessFactor", "alphaCutoff"}},
    {[](const Json& value) { return value.IsText(); }, {"name", "uri", "alphaMode", "interpolation"}},
};

// Walks the whole document and goes by the names of keys alone, not by where they stand. Plain
// values end the walk.
void CheckKinds(const Json& json) {
    if (json.IsArray()) std::ranges::for_each(json.Items(), CheckKinds);
    if (!json.IsObject()) return;
    const auto refuse = [](std::string_view key) { throw Error(Format("The model has a wrong value for '{0}'", key)); };
    for (const auto& [key, value] : json.Entries()) {
        for (const auto& [holds, keys] : kValueKinds) {
            if (std::ranges::count(keys, key) > 0 && !holds(value)) refuse(key);
        }
        // Within these, the keys mean whatever their writers like.
        if (key == "extensions") {
            // The loop above has already refused a value that isn't an object, so its entries can
            // be listed here.
            for (const Json::Entry& extension : value.Entries()) {
                if (!extension.value.IsObject()) refuse(extension.key);
            }
        } else if (key != "extras" && key != "asset") {
            CheckKinds(value);
        }
    }
}

// Turns "wood%20a.png" into "wood a.png". A percent sign without two hexadecimal digits after it
// stays as it is.
std::string PercentDecoded(std::string_view uri) {
    std::string name;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        unsigned char code = 0;
        const bool escaped = uri[i] == '%' && i + 2 < uri.size() &&
                             std::from_chars(&uri[i + 1], &uri[i + 1] + 2, code, 16).ptr == &uri[i + 1] + 2;
        name += escaped ? static_cast<char>(code) : uri[i];
        if (escaped) i += 2;
    }
    return name;
}

// The result points into the asset, and is null when no companion has that name. If two names
// differ only in "+" and space, the first one wins.
const Bytes* FindCompanion(const std::string& path, void* file) {
    // The parser reads "+" in an address as a space.
    for (const AssetFile::Companion& companion : static_cast<const AssetFile*>(file)->companions) {
        if (ReplaceAll(companion.name, "+", " ") == ReplaceAll(path, "+", " ")) return &companion.content;
    }
    return nullptr;
}

// Paths are passed on unchanged so that they still match the companions' names. The callbacks hold
// a pointer to the asset, which must outlive the parse; they only read from it, in spite of the
// cast.
tinygltf::FsCallbacks CompanionsAsFiles(const AssetFile& file) {
    return {.FileExists = [](const std::string& path, void* from) { return FindCompanion(path, from) != nullptr; },
            .ExpandFilePath = [](const std::string& path, void*) { return path; },
            .ReadWholeFile =
                [](Bytes* content, std::string*, const std::string& path, void* from) {
                    *content = *FindCompanion(path, from);
                    return true;
                },
            .user_data = const_cast<AssetFile*>(&file)};
}

// Takes the place of the parser's own decoder. Pictures are kept as encoded files, so that only
// those a material uses are decoded later.
bool KeepImageFile(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                   int size, void*) {
    // The bytes of a buffer view come unchecked; `ImageFile` takes them itself.
    if (image->bufferView == -1) image->image.assign(bytes, bytes + size);
    return true;
}

// Refusing unknown types here also protects ReadComponent, which reads everything that isn't an
// integer type as a float. Call this first for any component type that comes from a file.
std::size_t ComponentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: throw Error("The model has an accessor of an unknown component type");
    }
}

// A normalized unsigned byte of 255 becomes 1. Signed types reach one further below zero, so -128
// / 127 falls under -1 and is raised to it.
template <class Stored>
double ReadInteger(const std::uint8_t* bytes, bool normalized) {
    const double value = Load<Stored>(bytes);
    return normalized ? std::max(value / std::numeric_limits<Stored>::max(), -1.0) : value;
}

template <class T>
T ReadComponent(const std::uint8_t* bytes, int componentType, bool normalized) {
    // A double holds every value of the types below exactly, so one range check serves them all.
    double value = 0;
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: value = ReadInteger<std::int8_t>(bytes, normalized); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: value = ReadInteger<std::uint8_t>(bytes, normalized); break;
        case TINYGLTF_COMPONENT_TYPE_SHORT: value = ReadInteger<std::int16_t>(bytes, normalized); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: value = ReadInteger<std::uint16_t>(bytes, normalized); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: value = ReadInteger<std::uint32_t>(bytes, normalized); break;
        default: value = Load<float>(bytes);
    }
    // Written as a negated test so that NaN fails as well. It also stops a negative number from
    // being read as an unsigned one.
    if (!(value >= std::numeric_limits<T>::lowest() && value <= std::numeric_limits<T>::max())) {
        throw Error("The model holds a number that is out of range");
    }
    return static_cast<T>(value);
}

}  // namespace

GltfFile::GltfFile(const AssetFile& file) : model_(std::make_unique<tinygltf::Model>()) {
    const Bytes& content = file.content;
    // Comes first so that an oversized file is refused before any parsing. It also keeps the size
    // small enough for the cast to unsigned below.
    Charge(content.size(), 1);
    CheckKinds(ReadJson(content));

    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks(CompanionsAsFiles(file));
    parser.SetImageLoader(&KeepImageFile, nullptr);
    std::string error, warning;
    const auto size = static_cast<unsigned>(content.size());
    const bool parsed =
        IsBinary(content)
            ? parser.LoadBinaryFromMemory(model_.get(), &error, &warning, content.data(), size)
            : parser.LoadASCIIFromString(model_.get(), &error, &warning, AsText(content).data(), size, "");
    if (!parsed) throw Error(Format("The model is malformed: {0}", Trim(error)));

    // Looks only at the extensions that a file requires. One that merely uses an unknown extension
    // still loads.
    for (const std::string& extension : model_->extensionsRequired) {
        if (std::ranges::count(kKnownExtensions, extension) == 0) {
            throw Error(Format("The model needs the extension {0}, which is not supported", extension));
        }
    }
}

// Defined here because deleting the model needs the complete type, which the header only declares.
GltfFile::~GltfFile() = default;

// Needs just the file's own content, so it can run before any companion has been found. CheckKinds
// has not run here, so lists and addresses of another kind are passed over.
std::vector<std::string> GltfFile::Companions(const AssetFile& file) {
    const Json json = ReadJson(file.content);
    std::vector<std::string> names;
    for (const std::string_view list : {"buffers", "images"}) {
        if (!json[list].IsArray()) continue;
        for (const Json& item : json[list].Items()) {
            if (!item["uri"].IsText()) continue;
            std::string name = PercentDecoded(item["uri"].AsText());
            // A colon marks embedded data or an address with a scheme, neither of which is a
            // companion.
            const bool isRelative = !name.starts_with('/') && !HasPart(name, ":");
            if (isRelative && std::ranges::count(names, name) == 0) names.push_back(std::move(name));
        }
    }
    return names;
}

// Checks the shape, charges for the result, checks the bytes and only then makes room. Sparse
// replacements are written last, over the plain elements.
template <class T>
GltfFile::Elements<T> GltfFile::Read(int accessor, std::size_t minWidth, std::size_t maxWidth) {
    const tinygltf::Accessor& source = At(model_->accessors, accessor);
    // The parser's function gives -1 for an unknown type. The cast makes that a huge width, which
    // the next test refuses.
    const auto width = static_cast<std::size_t>(tinygltf::GetNumComponentsInType(source.type));
    if (width < minWidth || width > maxWidth) throw Error(Format("Accessor {0} has the wrong type", accessor));
    const std::size_t componentSize = ComponentSize(source.componentType);
    const std::size_t size = componentSize * width;
    // Also keeps count times width from overflowing below. For an accessor without a buffer view,
    // nothing else limits the count.
    Charge(source.count, width * sizeof(T));
    // Before room is made for the count, which may claim far more than the buffer holds.
    const std::size_t stride =
        source.bufferView == -1 ? 0 : std::max(At(model_->bufferViews, source.bufferView).byteStride, size);
    // A byte stride of 0 means that elements are packed, hence the larger of the two above: three
    // floats give 12, while an interleaved 32 stays 32. The stride is thus never 0 where Slice
    // divides by it.
    const ByteSpan bytes =
        source.bufferView == -1 ? ByteSpan() : Slice(source.bufferView, source.byteOffset, source.count, size, stride);

    // Starts out as zeros, which is what an accessor without a buffer view holds wherever no
    // sparse value replaces them.
    Elements<T> elements{std::vector<T>(source.count * width), width};
    const auto readElement = [&](std::size_t element, const std::uint8_t* bytes) {
        for (std::size_t i = 0; i < width; ++i) {
            elements.numbers[element * width + i] =
                ReadComponent<T>(bytes + i * componentSize, source.componentType, source.normalized);
        }
    };
    if (source.bufferView != -1) {
        for (std::size_t element = 0; element < source.count; ++element) readElement(element, &bytes[element * stride]);
    }
    if (const auto& sparse = source.sparse; sparse.isSparse) {
        // A negative count turns into a huge one here, and Slice refuses it.
        const auto count = static_cast<std::size_t>(sparse.count);
        const std::size_t indexSize = ComponentSize(sparse.indices.componentType);
        const ByteSpan indices =
            Slice(sparse.indices.bufferView, sparse.indices.byteOffset, count, indexSize, indexSize);
        const ByteSpan values = Slice(sparse.values.bufferView, sparse.values.byteOffset, count, size, size);
        // The replacements are charged too, though they go into memory that has been counted
        // already.
        Charge(count, size);
        for (std::size_t i = 0; i < count; ++i) {
            const auto element =
                ReadComponent<std::uint32_t>(&indices[i * indexSize], sparse.indices.componentType, false);
            // Without this, the element would be written outside the list.
            if (element >= source.count) ThrowOutOfRange(element, source.count);
            readElement(element, &values[i * size]);
        }
    }
    return elements;
}

GltfFile::Elements<float> GltfFile::ReadFloats(int accessor, std::size_t minWidth, std::size_t maxWidth) {
    return Read<float>(accessor, minWidth, maxWidth);
}

GltfFile::Elements<std::uint32_t> GltfFile::ReadIntegers(int accessor, std::size_t width) {
    return Read<std::uint32_t>(accessor, width, width);
}

// The bytes belong to the parsed model, so the span is good only as long as this object lives.
ByteSpan GltfFile::ImageFile(int image) const {
    const tinygltf::Image& source = At(model_->images, image);
    return source.bufferView == -1 ? ByteSpan(source.image) : View(source.bufferView);
}

// Divides instead of multiplying, so that a huge count can't overflow: with nothing charged yet
// and 16 bytes each, 67108864 is the most that passes. The total never exceeds the limit, so the
// subtraction can't wrap. A size of 0 must not be passed.
void GltfFile::Charge(std::size_t count, std::size_t bytesEach) {
    if (count > (kMaxMemory - charged_) / bytesEach) throw Error("The model is too large");
    charged_ += count * bytesEach;
}

ByteSpan GltfFile::View(int bufferView) const {
    const tinygltf::BufferView& view = At(model_->bufferViews, bufferView);
    const ByteSpan buffer = At(model_->buffers, view.buffer).data;
    // The offset is tested first, so that the subtraction can't wrap. In a buffer of 100 bytes, a
    // view of 40 at offset 70 fails, as only 30 are left.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
        throw Error(Format("Buffer view {0} reaches outside its buffer", bufferView));
    }
    return buffer.subspan(view.byteOffset, view.byteLength);
}

ByteSpan GltfFile::Slice(int bufferView, std::size_t offset, std::size_t count, std::size_t size,
                         std::size_t stride) const {
    const ByteSpan view = View(bufferView);
    // Returns before count - 1 could wrap. The offset of an empty accessor is therefore not
    // checked.
    if (count == 0) return {};
    // The last element needs only its own size, not a full stride. In a view of 100 bytes with
    // offset 4, size 12 and stride 32, (100 - 4 - 12) / 32 is 2, so up to three elements fit and
    // the span is 76 bytes long.
    if (offset > view.size() || size > view.size() - offset || count - 1 > (view.size() - offset - size) / stride) {
        throw Error(Format("An accessor reaches outside buffer view {0}", bufferView));
    }
    return view.subspan(offset, (count - 1) * stride + size);
}

}  // namespace Vessa
