#pragma once

#include <atomic>
#include <thread>

#include "engine/Vocabulary.h"

namespace Tessel {

/// A debugging aid: a thread that logs each change of the managed heap by more than a megabyte. It polls without
/// pause, so it keeps a core busy.
class GCWatch : public Component {
public:
    ~GCWatch() override { Stop(); }

    static void Watch();
    static void DeWatch();
    static bool IsWatching();

private:
    void OnCreate() override;
    void OnDestroy() override { Stop(); }
    void Poll() const;
    void Stop();

    std::atomic<bool> abort_ = false;
    std::thread thread_;
};

}  // namespace Tessel
