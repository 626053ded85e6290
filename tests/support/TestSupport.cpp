/*
 * Drives the engine from a test: steps frames on the calling thread, spawns objects from JSON,
 * captures the log and runs Lua chunks. In EngineTest the scratch folder and the log exist before
 * the constructor registers types and sets paths, and TearDown closes the interpreter, then the
 * frame loop, while both still live.
 */
#include "support/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/EngineTypes.h"
#include "engine/base/MainThread.h"
#include "engine/frame/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

void RunFrames(int count, float step) {
    for (int i = 0; i < count; ++i) FrameLoop::Step(step);
}

void RunSeconds(float seconds, float step) {
    // Rounded because the quotient may land just under a whole number: 0.5 s at 1/60 is 30 frames.
    RunFrames(Math::RoundToInt(seconds / step), step);
}

bool RunUntil(const std::function<bool()>& condition, float step) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        FrameLoop::Step(step);
        // While something is in flight, a frame lasts at least its own length in real time, or
        // game time would run ahead of the transfer.
        std::this_thread::sleep_for(InFlight::Any() ? std::chrono::duration<float>(step) : 200us);
    }
    return true;
}

Ref<SceneObject> Spawn(std::string_view json, const AssetResolver& assets) {
    const Ref<ObjectTemplate> original = ReadTemplate(Json::Parse(json), assets);
    Ref<SceneObject> object = Instantiate(*original);
    if (object) object->SetName(original->Name());
    return object;
}

long PeakAddressSpace() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The kernel reports kB, and stol stops at the unit: "VmPeak: 204800 kB" gives 200.
        if (line.starts_with("VmPeak:")) return std::stol(line.substr(line.find(':') + 1)) / 1024;
    }
    return -1;
}

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

// mkdtemp replaces the six X in place, so path_ then holds the real name.
TempFolder::TempFolder() : path_(std::filesystem::temp_directory_path() / "vintora-XXXXXX") {
    if (!mkdtemp(path_.data())) throw Error("cannot create " + path_);
}

TempFolder::~TempFolder() {
    Guarded([&] { Files::Remove(path_); });
}

std::string TempFolder::Write(std::string_view name, std::string_view content) const {
    std::string path = *this / name;
    Files::CreateFolderOf(path);
    // Without the flush, a failed write could stay unnoticed in the buffer until the stream is
    // destroyed.
    if (!(std::ofstream(path, std::ios::binary) << content << std::flush)) throw Error("cannot write " + path);
    return path;
}

// The hook writes to both vectors and is declared after them, so it is destroyed first.
LogCapture::LogCapture()
    : hook_(Log::Hook([this](const LogEntry& entry) {
          lines.push_back(entry.text);
          if (entry.type >= LogType::Error) errors.push_back(entry.text);
      })) {}

EngineTest::EngineTest() {
    RegisterEngineTypes();
    Application::dataPath = Application::streamingAssetsPath = folder / "app";
    Application::persistentDataPath = folder / "data/files";
    Files::CreateFolder(Application::streamingAssetsPath);
    Files::CreateFolder(Application::persistentDataPath);
}

EngineTest::~EngineTest() = default;

void EngineTest::TearDown() {
    if (scripts_) scripts_->Close();
    FrameLoop::Shutdown();
}

LuaState& EngineTest::Scripts() {
    if (!scripts_) scripts_ = New<LuaState>();
    return *scripts_;
}

Value EngineTest::Lua(std::string_view source) {
    // The prefix has no line break, so line numbers in errors match the chunk's own.
    return Scripts().DoString("local V, Vessa = Vintora, Vintora.Vessa; " + std::string(source));
}

std::string EngineTest::LuaError(std::string_view source) {
    return ErrorOf([&] { Lua(source); });
}
