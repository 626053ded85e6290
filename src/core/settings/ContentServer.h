#pragma once

#include <string>

/// The base addresses of the content server. A deployment may name none; the downloads then get addresses without a
/// server, which fail, and the first address asked for says once in the log what is missing and how to set it. Main
/// thread.
namespace ContentServer {

/// The deployment setting "objectStorage".
std::string ForStringTables();
/// `cdnUrl` of the game configuration, else the deployment setting "objectStorage".
std::string ForUpdates();

}  // namespace ContentServer
