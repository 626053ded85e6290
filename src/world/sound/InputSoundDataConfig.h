#pragma once

#include "engine/Vocabulary.h"

/// A tool for whoever writes a programme's configuration. It downloads the clips in turn and writes the time at which
/// each ends, which is the start time of the next, to "AudioTimeSpans.txt". It needs a running sound controller.
class InputSoundDataConfig : public Component {
public:
    static void Describe(Type<InputSoundDataConfig>& type);

    /// When the first clip starts.
    std::string targetTime = "2023/05/10 10:00:00";
    int clipCount = 33;
    /// Empty stands for the persistent data folder.
    std::string outputFolder;

protected:
    void OnStart() override;

private:
    Sequence MeasureClips(double time);
};
