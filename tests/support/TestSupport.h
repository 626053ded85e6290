#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/Vocabulary.h"
#include "engine/scene/TemplateReader.h"
#include "engine/script/LuaState.h"

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

inline constexpr float kFrame = 1.0f / 60;

void RunFrames(int count, float step = kFrame);
/// Frames that add up to that much game time.
void RunSeconds(float seconds, float step = kFrame);
/// Runs frames until `condition` holds, leaving other threads time to work. False if it does not within half a minute
/// of real time. Game time keeps to real time while a transfer or a load is in flight.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float step = kFrame);

/// Reads a template and instantiates it, under its own name.
Ref<SceneObject> Spawn(std::string_view json, const AssetResolver& assets = {});

/// The message of the exception that `action` raises; empty when it raises none.
std::string ErrorOf(const std::function<void()>& action);

/// The most address space that this process has had so far, in megabytes: what it reserved, whether or not it used it.
long PeakAddressSpace();

/// A folder that is deleted with this object.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }
    /// Creates the folders on the way, and gives the file's path.
    std::string Write(std::string_view name, std::string_view content) const;

private:
    std::string path_;
};

/// The lines that the engine's log receives while this object lives.
class LogCapture {
public:
    LogCapture();

    std::vector<std::string> lines;
    /// Errors, failed assertions and exceptions.
    std::vector<std::string> errors;

private:
    Subscription hook_;
};

/// The engine with its types described, scratch app and data folders and a captured log; shut down afterwards.
/// A floor's fixture derives from it and registers that floor's types.
class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    void TearDown() override;

    /// The interpreter that `Lua` uses; made on first use.
    virtual LuaState& Scripts();
    /// Runs a chunk, in which `V` stands for `Vintora` and `Vessa` for `Vintora.Vessa`, and gives its first result.
    Value Lua(std::string_view source);
    /// The error that the chunk ends with; empty when it succeeds.
    std::string LuaError(std::string_view source);
    template <class T>
    void SetGlobal(std::string_view name, const T& value) {
        Scripts().SetGlobal(name, ToValue(value));
    }

    /// Holds "app" (the streaming assets) and "data/files" (the persistent data).
    TempFolder folder;
    LogCapture log;

private:
    Ref<LuaState> scripts_;
};

MATCHER_P2(IsNear, expected, tolerance, "") {
    return Vessa::Distance(arg, expected) <= tolerance;
}
/// For `EXPECT_THAT(position, IsAt(1, 2, 3))`.
inline auto IsAt(float x, float y, float z, float tolerance = 1e-3f) {
    return IsNear(Vector3{x, y, z}, tolerance);
}

namespace Vessa {

template <class T>
requires requires(const T& value) {
    value.ToString();
}
std::ostream& operator<<(std::ostream& out, const T& value) {
    return out << value.ToString();
}

}  // namespace Vessa
