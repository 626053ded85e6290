/*
 * Joins the picture folder, the name and the extension, so "intro" with ".mp4" ends in
 * "/intro.mp4". Only the name is checked, not the extension.
 */
#include "streaming/downloads/DownloadCache.h"

#include "core/settings/StaticHelper.h"
#include "engine/Vocabulary.h"
#include "engine/platform/Files.h"

std::optional<std::string> DownloadCachePath(std::string_view name, std::string_view extension) {
    if (Files::IsPlainName(name)) return Format("{0}/{1}{2}", StaticHelper::folderPath(), name, extension);
    Log::Error(Format("\"{0}\" cannot name a downloaded file", name));
    return std::nullopt;
}
