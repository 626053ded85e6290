#include "app/desktop/DesktopHost.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "app/Module.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/ShippedPackage.h"
#include "bridge/notch/NotchHelper.h"
#include "engine/Vocabulary.h"
#include "engine/assets/AssetFile.h"
#include "engine/frame/FrameLoop.h"
#include "engine/input/InputReplay.h"
#include "engine/math/Random.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/platform/AppArchive.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/window/Screen.h"

namespace {

std::atomic<bool> interrupted;

/// The first signal ends the run in good order; a second ends the process at once.
void Interrupt(int signal) {
    interrupted = true;
    std::signal(signal, SIG_DFL);
}

constexpr std::string_view kWhatDataTakes =
    "--data takes a folder that vintora can create, or one that it can write in";

[[noreturn]] void RefuseData(const std::string& given, std::string_view problem, int reason) {
    throw Error(
        Format("--data {0} {1}: {2}; {3}", given, problem, std::generic_category().message(reason), kWhatDataTakes));
}

/// `given` as an absolute path, without making anything.
std::string DataFolder(const std::string& given) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(given, error);
    if (error) RefuseData(given, "cannot be made", error.value());
    return folder;
}

/// Makes `folder` below the data folder `data`, which must then take files.
void MakeDataFolder(const std::string& given, const std::string& data, const std::string& folder) {
    // A data folder that is there already, but takes no files, is one that cannot be written rather than made.
    if (Files::FolderExists(data) && access(data.c_str(), W_OK | X_OK) != 0) {
        RefuseData(given, "cannot be written", errno);
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) RefuseData(given, "cannot be made", error.value());
    for (const std::string& written : {data, folder}) {
        if (access(written.c_str(), W_OK | X_OK) != 0) RefuseData(given, "cannot be written", errno);
    }
}

class GivenNotch final : public NotchPlugin {
public:
    explicit GivenNotch(int size) : size_(size) {}
    int getNotchSize() override { return size_; }

private:
    int size_;
};

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : options_(std::move(options)) {
    std::signal(SIGINT, Interrupt);
    std::signal(SIGTERM, Interrupt);
    std::signal(SIGPIPE, SIG_IGN);
    SetUpApplication();
    SetUpScreen();
}

DesktopHost::~DesktopHost() {
    FrameLoop::Shutdown();
}

void DesktopHost::SetUpApplication() const {
    const std::string app = std::filesystem::canonical(options_.app);
    if (Files::FolderExists(app)) {
        Application::dataPath = Application::streamingAssetsPath = app;
    } else {
        AppArchive::Use(app);
    }

    // The preferences lie beside the persistent data, so that they survive a wipe.
    const std::string data = DataFolder(options_.data);
    Application::persistentDataPath = data + "/files";
    // The paths are kept from their first use on, and nothing is made for an app that cannot launch.
    ShippedPackage::Check();
    MakeDataFolder(options_.data, data, Application::persistentDataPath);
    Preferences::Open(data + "/preferences.json");

    for (const auto& [key, value] : options_.settings) Application::SetSetting(key, value);
    if (options_.notch) NotchPlugin::installed = std::make_unique<GivenNotch>(*options_.notch);
    if (options_.seed) Random::Seed(*options_.seed);
}

void DesktopHost::SetUpScreen() const {
    Screen::SetDisplaySize(options_.width, options_.height);
    if (!options_.input.empty()) {
        try {
            ReplayInput(Files::ReadText(options_.input),
                        [this] { return origin_ ? Time::PreciseUnscaledNow() - origin_->time : -INFINITY; });
        } catch (const Error& error) {
            throw Error(Format("--input {0}: {1}", options_.input, error.what()));
        }
    }
    if (options_.headless) return;
    try {
        RenderPipeline::ShowInWindow("Vintora");
    } catch (const std::exception& error) {
        throw Error(Format("{0}; use --headless to run without a window", error.what()));
    }
}

void DesktopHost::WriteScreenshot() const {
    // Nothing has been drawn so far, and some of a frame follows from the one before.
    if (options_.headless) Graphics::DrawFrame();
    const Picture picture = Graphics::ReadScreen();
    const std::string extension = AssetExtensionOf(options_.screenshot);
    const std::string path = std::filesystem::absolute(options_.screenshot);
    Files::CreateFolderOf(path);
    Files::Replace(path, extension == ".jpg" || extension == ".jpeg" ? picture.EncodeJpg() : picture.EncodePng());
}

void DesktopHost::Run() {
    StartModule();
    FramePacer pacer(options_.step);
    while (!IsOver()) {
        BeginCountingIfDue();
        FrameLoop::Step(pacer.WaitForFrame());
        channel_.DeliverMessages();
    }
    if (!options_.screenshot.empty()) WriteScreenshot();
}

void DesktopHost::BeginCountingIfDue() {
    if (origin_ || !(options_.countFrom.empty() || channel_.WasAsked(options_.countFrom))) return;
    origin_ = {Time::FrameCount(), Time::PreciseUnscaledNow()};
}

bool DesktopHost::IsOver() const {
    const bool framesUsedUp = origin_ && Time::FrameCount() - origin_->frame == options_.frames;
    return interrupted || Application::IsQuitRequested() || framesUsedUp;
}
