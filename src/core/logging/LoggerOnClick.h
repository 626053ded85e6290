#pragma once

#include "core/singleton/MonoSingleton.h"

/// A debugging aid for finding out what takes a press. Nothing creates it unasked.
class LoggerOnClick : public MonoSingleton<LoggerOnClick> {
public:
    /// The hierarchy paths of the UI elements under the last press, topmost first.
    const std::vector<std::string>& PressedPaths() const { return pressedPaths_; }

private:
    void OnFrame() override;

    std::vector<std::string> pressedPaths_;
};
