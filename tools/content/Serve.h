#pragma once

#include <string>

namespace Content {

/// Serves the files of `folder` on the loopback interface until the process is ended, and runs a voice relay beside
/// them. The first line on stdout is the server's address, the second the "voiceRelay" setting. Port 0 picks a free
/// one; raises an `Error` when the port is taken.
void Serve(const std::string& folder, int port);

}  // namespace Content
