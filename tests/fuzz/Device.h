#pragma once

// What the targets for a device's own files share: inputs that hold several files, the app's package and an updated
// device's packages made by the project's own content builder and update writer, the mount that a launch runs, and the
// reads that follow it. Each works in the app's folders, which `Fuzz::UseScratchFolders` sets; main thread only.

#include <string>
#include <vector>

#include "engine/Vocabulary.h"
#include "packagefs/mount/VFS_File.h"

namespace Fuzz {

/// Stands between the files of an input that holds several.
inline constexpr std::string_view kFileBreak = "\n--vintora-fuzz-file--\n";

/// The files of an input, in order.
std::vector<ByteSpan> FilesOf(ByteSpan input);

/// In place of any file there, with the folders on the way.
void Write(const std::string& path, ByteSpan bytes);

/// Runs the sequence a frame at a time until it has ended.
void RunToEnd(Sequence sequence);

/// The package that `vintora-content build` makes of a small app, in the app's folder.
void ShipApp();
/// Stores what `version` (2 on) of that app changes, as the hot update does: into packages with room for a few names
/// each, so that one update spills into the next, and drops what that version no longer has.
void Update(int version);

/// Mounts the packages as a launch does and loads their file maps, then reads each file that the boot index names
/// through its package. The mount's error is logged, as the launch logs it.
void MountAndRead();
/// Reads each file of the package whole, and through a stream of the stored and one of the served bytes.
void ReadEveryFile(Tessel::VFS_File& package);
/// Lets go of the packages and the streams that were open, so that their files can be written anew.
void Unmount();

}  // namespace Fuzz
