/*
 * Keeps the enabled listeners in the order they were enabled and places points relative to the
 * last. Disabling that one hands hearing back to the one before it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/base/Immortal.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

struct Listeners : std::vector<Ref<AudioListener>> {};

}  // namespace

Vector3 AudioListener::Locate(Vector3 point) {
    const Listeners& listeners = Immortal<Listeners>();
    if (listeners.empty()) return point;
    const Transform& head = listeners.back()->GetTransform();
    // Only the offset's direction is turned; its length is the distance that `AudioSource` fades
    // by.
    return head.InverseTransformDirection(point - head.Position());
}

void AudioListener::OnEnable() {
    Immortal<Listeners>().emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Immortal<Listeners>(), this);
}

void AudioListener::Describe(Type<AudioListener>& type) {
    type.Exposed();
}

}  // namespace Vessa
