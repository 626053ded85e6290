/*
 * Parses the command line, then prints the usage text or runs the desktop host, and turns an
 * exception from either into one line on stderr and a failing exit code.
 */
#include <cstdio>
#include <cstdlib>

#include "app/desktop/DesktopHost.h"

int main(int argc, char** argv) {
    try {
        const HostOptions options = HostOptions::Parse({argv + 1, argv + argc});
        if (options.help) {
            std::fputs(HostOptions::Usage().c_str(), stdout);
        } else {
            DesktopHost(options).Run();
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vintora: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
