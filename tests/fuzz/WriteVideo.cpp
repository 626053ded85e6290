// Writes the seeds of FuzzVideo: short H.264 clips in ".mp4" files, as the tests serve boards.
//   fuzz-video OUT

#include <cstdio>
#include <fstream>

#include "support/TestVideo.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s OUT\n", argv[0]);
        return 2;
    }
    using Vessa::Color;
    const std::pair<const char*, std::string> clips[] = {
        {"colours.mp4", VideoFile({Color::red, Color::green, Color::blue}, 2)},
        {"one.mp4", VideoFile({Color::gray}, 1, 16, 16)},
    };
    for (const auto& [name, content] : clips) {
        std::ofstream file(std::string(argv[1]) + "/" + name, std::ios::binary);
        if (!file.write(content.data(), static_cast<std::streamsize>(content.size()))) return 1;
    }
    return 0;
}
