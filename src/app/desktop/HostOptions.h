#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

/// The desktop host's command line.
struct HostOptions {
    std::string app;
    std::string data;
    std::string answers;
    std::map<std::string, std::string> settings;
    bool headless = false;
    int width = 1280;
    int height = 720;
    /// As the notch plugin reports it.
    std::optional<int> notch;
    std::optional<int> frames;
    std::optional<double> step;
    std::optional<std::int64_t> seed;
    std::string input;
    /// The request to the host from which `frames` and the times of `input` count; empty for the start.
    std::string countFrom;
    std::string screenshot;
    bool help = false;

    /// Raises an `Error` whose one line says what is wrong.
    static HostOptions Parse(std::span<const char* const> arguments);
    static std::string Usage();
};
