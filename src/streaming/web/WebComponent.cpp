/*
 * Queues web requests and drives them frame by frame. Adding a request creates the pump if needed
 * and wakes it. Each frame walks the queue from the front until one request has been started or
 * retired, and an empty queue puts the pump back to sleep.
 */
#include "streaming/web/WebComponent.h"

#include "engine/platform/Application.h"

namespace Tessel {
namespace {

Sequence LogAppVersionFile() {
    const Ref<WebHttp> request = WebHttp::Create(Application::streamingAssetsPath + "/AssetBundles/app_version.bytes");
    request->allowLocalFiles = true;
    co_await request;
    WebDebug::Log(request->text());
    request->Dispose();
}

}  // namespace

WebComponent& WebComponent::GetInstance() {
    if (!instance) {
        const Ref<SceneObject> object = SceneObject::Create("WebComponent");
        object->KeepAcrossLoads();
        instance = object->AddComponent<WebComponent>();
        instance->SetEnabled(false);
    }
    return *instance;
}

void WebComponent::AddRequest(Ref<IWeb> web) {
    WebComponent& pump = GetInstance();
    pump.SetEnabled(true);
    pump.requesting.push_back(std::move(web));
}

void WebComponent::OnFrame() {
    // The limit counts places from the front: with 20 requests running, the 21st is not started
    // until one of them retires.
    for (int index = 0; index < std::ssize(requesting) && index != maxRequestCount && maxCallBackCount != 0; ++index) {
        const Ref<IWeb> web = At(requesting, index);
        if (!std::exchange(web->isStart, true)) {
            web->Start();
            web->SendWebRequest();
            break;
        }
        web->Update();
        if (web->IsDone()) {
            // `web` holds a reference of its own, so the request outlives its removal from the
            // list. It must leave the list before Retire, which may put it into the pool.
            requesting.erase(requesting.begin() + index);
            web->Retire();
            break;
        }
    }
    if (requesting.empty()) SetEnabled(false);
}

void VessaWebRequestTest::OnStart() {
    StartSequence(LogAppVersionFile());
}

}  // namespace Tessel
