#pragma once

#include <deque>

#include "streaming/web/WebRequest.h"

namespace Tessel {

/// The pump of the web requests. In a frame it either starts one, in order of arrival, or retires one; it sleeps while
/// it has none.
class WebComponent : public Component {
public:
    /// Running requests that are polled in a frame.
    static inline int maxRequestCount = 20;
    /// 0 halts the pump.
    static inline int maxCallBackCount = 5;
    /// Disposed requests are kept for reuse.
    static inline bool recycle = false;
    // What a new request starts with, in seconds.
    static inline int timeOut = 30;
    static inline int progressTimeOut = 10;

    static int requestNum() { return maxRequestCount; }
    static int callBackNum() { return maxCallBackCount; }
    static WebComponent& GetInstance();
    static void AddRequest(Ref<IWeb> web);

private:
    void OnFrame() override;

    static inline Ref<WebComponent> instance;
    std::deque<Ref<IWeb>> requesting;
};

/// A check of the web layer to put on an object: it logs the app's version file.
class VessaWebRequestTest : public Component {
protected:
    void OnStart() override;
};

}  // namespace Tessel
