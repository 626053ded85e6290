/*
 * Acts out the life of an installed app for the fuzz targets: content is built in the scratch
 * folder, shipped, mounted, updated and read back. Build makes each version; ShipApp places the
 * first as the app, and Update stores a later one in the persistent packages. The boot index and
 * the file system are shared static state, so a mount has to come before an update, and Unmount
 * clears that state between runs.
 */
#include "Device.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "content/ContentBuilder.h"
#include "engine/base/Text.h"
#include "engine/frame/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "packagefs/FileSystem.h"
#include "packagefs/mount/TesselFileHelper.h"
#include "packagefs/mount/vfsInit.h"
#include "packagefs/paths/Config.h"
#include "packagefs/paths/sIO.h"
#include "packagefs/streams/ByteBuffer.h"
#include "packagefs/streams/StreamPool.h"

using namespace Tessel;

namespace Fuzz {
namespace {

constexpr float kFrame = 1.0f / 60;
/// Few enough that an update fills a package and opens the next.
constexpr int kNamesPerPackage = 4;
/// Over one unit of a package.
constexpr std::size_t kLongTextSize = 5000;

/// The folder that holds the app's folder, where the content builder writes "app" and "server".
std::string ScratchRoot() {
    return std::filesystem::path(Application::streamingAssetsPath).parent_path();
}

/// Each version changes one file, keeps the others and has one of its own.
std::map<std::string, std::string> FilesOfVersion(int version) {
    // From version 2 to 3, changed.txt goes from "2" to "3", only2.txt disappears and only3.txt is
    // new, so one update covers keeping, changing, adding and dropping.
    return {{"Config/gameCfg.txt", "[GameSetting]\nchannel=Fuzz\n\n[GlobalSetting]\nopenGameUpdate=true\n"},
            {"Lua/main.lua", "print(\"main\")\n"},
            {"kept.txt", "kept"},
            {"long.txt", std::string(kLongTextSize, 'x')},
            {"changed.txt", ToText(version)},
            {Format("only{0}.txt", version), ToText(version)}};
}

/// Builds that version into `out`/app and `out`/server.
void Build(int version, const std::string& out) {
    const std::string source = ScratchRoot() + "/source";
    // A source left by a build that threw would otherwise add its own only-file to this version.
    Files::Remove(source);
    for (const auto& [path, text] : FilesOfVersion(version)) {
        Write(Format("{0}/Assets/AssetsPackage/{1}", source, path), AsBytes(text));
    }
    const std::string number = Format("1.0.{0}", version);
    Content::Build(source, out, {.resVersion = number});
    Files::Remove(source);
}

}  // namespace

// Splits the input at each kFileBreak into views of its bytes, so the input has to outlive them.
// Two breaks give three files, some perhaps empty; an empty input gives one empty file.
std::vector<ByteSpan> FilesOf(ByteSpan input) {
    std::vector<ByteSpan> files;
    const std::string_view text = AsText(input);
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(kFileBreak, begin);
        // Without a further break `end` is npos, and the minimum makes the last file run to the
        // end of the input.
        files.push_back(input.subspan(begin, std::min(end, text.size()) - begin));
        if (end == text.npos) return files;
        begin = end + kFileBreak.size();
    }
}

void Write(const std::string& path, ByteSpan bytes) {
    Files::CreateFolderOf(path);
    FileStream(path, FileStream::Mode::Create).Write(bytes);
}

// Steps the frame loop by hand until the sequence is done; one that never finishes would hang
// here.
void RunToEnd(Sequence sequence) {
    const auto run = New<SequenceRun>(std::move(sequence));
    run->Start();
    while (!run->IsDone()) FrameLoop::Step(kFrame);
}

void ShipApp() {
    Build(1, ScratchRoot());
}

// Needs a mounted app, since the boot index decides what is new. Throws if either flush fails.
void Update(int version) {
    TesselFileHelper::filesPerPackage = kNamesPerPackage;
    const std::string cdn = ScratchRoot() + "/cdn";
    Build(version, cdn);
    const std::string served = cdn + "/server/androidtest/AssetBundles";

    // Every file first, then the version file that makes them count, then the drop of what it no longer names.
    TesselFileHelper writer;
    NameSet names = {GamePath::resInfo};
    for (const std::string& path : sIO::GetFiles(served)) {
        const std::string name = std::filesystem::path(path).filename();
        names.insert(name);
        // A name that the index already has is not stored again. The version file is held back, so
        // that a failed first flush leaves the old version in force.
        if (name != GamePath::resInfo && !BootFileMap::Instance().ExistFile(name)) writer.AddFile(path, name);
    }
    if (!writer.Flush()) throw Error(Format("version {0} did not store whole", version));
    writer.AddFile(served + "/" + GamePath::resInfo, GamePath::resInfo);
    writer.ValidateFile(names);
    if (!writer.Flush()) throw Error(Format("version {0} did not take effect", version));
    // Files left here could be listed as part of the next version.
    Files::Remove(cdn);
}

// Mounts as a launch does, then reads each file of the index to its end, both as a plain file and
// as a bundle stream. A name that yields no stream is passed over.
void MountAndRead() {
    vfsInit mount;
    mount.exception = [](const std::string& message) { Log::Error("InitVFS ERROR: " + message); };
    RunToEnd(mount.GoInitialize());
    RunToEnd(FileSystem::Instance().InitUpdateFile());
    for (const auto& [name, location] : BootFileMap::Instance().GetAllFile()) {
        for (const bool served : {false, true}) {
            const iFileMap& index = FileSystem::fileMap();
            if (const StreamPtr stream = served ? index.GetBundleStream(name) : index.GetFileStream(name)) {
                ReadWhole(*stream);
            }
        }
    }
}

// Reads a package through its own entries, without the boot index, so it also works before any
// mount: by name, then by block in both forms.
void ReadEveryFile(VFS_File& package) {
    for (const auto& [name, blockIndex] : package.Package().Entries()) {
        package.ReadFile(name);
        for (const bool served : {false, true}) {
            if (const StreamPtr stream = package.GetStream(blockIndex, served)) ReadWhole(*stream);
        }
    }
}

void Unmount() {
    FileSystem::Close();
    FileSystem::readOnly.clear();
    FileSystem::persistent.clear();
    BootFileMap::Reset();
    StreamPool::Instance().Release(true);
    // A static flag, which would otherwise carry one input's failure into the next run.
    Config::fileError = false;
}

}  // namespace Fuzz
