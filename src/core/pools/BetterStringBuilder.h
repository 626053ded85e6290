#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Format.h"

namespace CustomDataStruct {

/// Which caches a builder looks in and adds to. `None` is the shared one all the same.
enum class BetterStringBuilderBufferType { None = 0, GlobalOnly = 0, LocalOnly = 1, Both = 2 };

/// Builds texts without allocating, once it has the room: numbers are written without temporary texts, and equal
/// results are one cached text. Places and lengths count bytes; a range outside the text raises an `Error`.
/// Main thread only.
class BetterStringBuilder {
public:
    using SharedText = std::shared_ptr<const std::string>;
    using Self = BetterStringBuilder;

    /// A cache that holds this many texts takes no more.
    static constexpr std::size_t POOL_SIZE_LIMIT = 1000;

    explicit BetterStringBuilder(std::size_t stringCapacity = 0, std::size_t localBufferCapacity = 0,
                                 BetterStringBuilderBufferType bufferType = BetterStringBuilderBufferType::None);

    std::string_view View() const { return text_; }
    char& operator[](std::size_t index);
    std::size_t Length() const { return text_.size(); }
    /// Cuts the text, or fills it up with zero bytes.
    void SetLength(std::size_t length) { text_.resize(length); }
    std::size_t Capacity() const { return text_.capacity(); }
    std::size_t MaxCapacity() const { return text_.max_size(); }
    void SetCapacity(std::size_t capacity);
    std::size_t EnsureCapacity(std::size_t capacity);

    /// A text, a character, a boolean, an integer, or anything with `ToString()`.
    template <class T>
    Self& Append(const T& value) {
        if constexpr (std::same_as<T, char> || std::convertible_to<T, std::string_view>) {
            text_ += value;
        } else if constexpr (std::same_as<T, bool>) {
            text_ += value ? "True" : "False";
        } else if constexpr (std::signed_integral<T>) {
            AppendSigned(value);
        } else if constexpr (std::unsigned_integral<T>) {
            AppendUnsigned(value);
        } else {
            text_ += Vessa::ToText(value);
        }
        return *this;
    }
    /// Rounded half away from zero to `precision` places. A precision of 0 or less still writes ".0".
    Self& Append(double value, int precision);
    Self& Append(char character, int repeatCount) { return Append({&character, 1}, repeatCount); }
    Self& Append(std::string_view text, int repeatCount);
    Self& Append(std::string_view text, std::size_t startIndex, std::size_t count);
    Self& AppendLine(std::string_view text = {}) { return Append(text).Append('\n'); }

    /// Fills "{0}" to "{2}" from the arguments, and copies everything else as it is.
    template <class... Arguments>
    requires(sizeof...(Arguments) <= 3) Self& AppendFormat(std::string_view format, const Arguments&... arguments) {
        while (!format.empty()) {
            const int place = CopyUpToPlace(format, sizeof...(Arguments));
            int number = 0;
            ((number++ == place ? void(Append(arguments)) : void()), ...);
        }
        return *this;
    }

    /// Puts at `index` what `Append` writes for these arguments.
    template <class... Arguments>
    Self& Insert(std::size_t index, const Arguments&... arguments) {
        Range(index, 0);
        const std::size_t end = Length();
        Append(arguments...);
        return MoveTail(end, index);
    }

    Self& Remove(std::size_t start, std::size_t length);
    Self& Replace(std::string_view oldValue, std::string_view newValue) {
        return Replace(oldValue, newValue, 0, Length());
    }
    Self& Replace(std::string_view oldValue, std::string_view newValue, std::size_t start, std::size_t length);
    Self& Replace(char oldChar, char newChar) { return Replace(oldChar, newChar, 0, Length()); }
    Self& Replace(char oldChar, char newChar, std::size_t start, std::size_t length);
    void Clear() { text_.clear(); }
    // ASCII letters only.
    Self& ToLower();
    Self& ToUpper();

    void CopyTo(std::size_t sourceIndex, std::span<char> destination, std::size_t destinationIndex,
                std::size_t count) const;

    bool Equals(const Self& other) const { return this == &other; }
    bool Equals(std::string_view text) const { return text == text_; }
    /// Whether the text is that part of `str`.
    bool Equals(std::string_view str, int startIndex, int length) const;
    /// Whether that part of the text is `str`. An empty `str` equals only an empty builder.
    bool PartEquals(std::string_view str, int selfPartStartIndex, int slefPartLength) const;

    SharedText ToString() { return ToString(0, Length()); }
    SharedText ToString(std::size_t startIndex, std::size_t length);

    /// Of the local cache.
    std::size_t BufferSize() const { return mLocalBuffer.size(); }
    void ClearBuffer() { mLocalBuffer.clear(); }
    /// Drops the shared cache.
    static void Cleanup();

private:
    /// The keys view the texts.
    using Cache = std::unordered_map<std::string_view, SharedText>;

    static Cache& GlobalBuffer();
    /// Raises an `Error` unless it lies inside the text.
    std::string_view Range(std::size_t start, std::size_t length) const;
    void AppendSigned(std::int64_t value);
    void AppendUnsigned(std::uint64_t value);
    /// Uses up `format` through its next place, and gives that place's number; -1 at its end.
    int CopyUpToPlace(std::string_view& format, int placeCount);
    /// Moves what lies behind `tail` to `index`.
    Self& MoveTail(std::size_t tail, std::size_t index);

    std::string text_;
    BetterStringBuilderBufferType mBufferType;
    Cache mLocalBuffer;
};

}  // namespace CustomDataStruct
