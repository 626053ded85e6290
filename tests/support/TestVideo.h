#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"

/// The content of an H.264 ".mp4" file of ten frames a second. Its upper half shows each colour for that many frames;
/// its lower half is white.
std::string VideoFile(const std::vector<Vessa::Color>& colors, int framesEach, int width = 68, int height = 48);
