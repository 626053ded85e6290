#pragma once

#include "engine/frame/Clock.h"
#include "engine/object/TextAsset.h"
#include "packagefs/TestContent.h"
#include "packagefs/runtime/TesselConfig.h"
#include "streaming/StreamingTypes.h"
#include "streaming/resources/ResourceManager.h"

class StreamingTest : public EngineTest {
protected:
    StreamingTest() { RegisterStreamingTypes(); }

    /// Builds and mounts real packages, and starts the service as the launch does. The real clock then stands at `now`,
    /// so no time budget runs out by chance.
    void Start(ContentFiles files) {
        MountContent(folder, std::move(files));
        Clock::SetSecondsSource([this] { return now; });
        Tessel::ResourceManager::Initialize();
        Tessel::ResourceManager::SetLoadedCallBack();
        RunFrames(2);  // The first cleaning pass, and the one that is skipped after it.
    }

    void TearDown() override {
        EngineTest::TearDown();
        Clock::SetSecondsSource([] { return 0.0; });
    }

    double now = 1;
};
