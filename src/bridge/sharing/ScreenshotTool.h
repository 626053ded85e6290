#pragma once

#include "engine/Vocabulary.h"

/// Screenshots for the scripts.
class ScreenshotTool {
public:
    /// Writes the whole screen as a JPG. A failed write is only logged: `callback` gets the path all the same.
    static void CaptureImage(std::string filePath, Callback<void(const std::string&)> callback);
    /// Would have the phone's gallery list the file. The desktop has no media scanner, so it does nothing.
    static void RefreshPhoto(std::string_view /*path*/) {}

    static void Describe(Type<ScreenshotTool>& type);

private:
    static Sequence CoCapture(std::string filePath, Callback<void(const std::string&)> callback);
};
