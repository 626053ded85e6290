#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Where a download of that name is kept. Names come from hosts and servers: one that is empty or would leave the cache
/// folder gives nothing, and logs an error.
std::optional<std::string> DownloadCachePath(std::string_view name, std::string_view extension = {});
