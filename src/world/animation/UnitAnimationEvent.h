#pragma once

#include "core/callbacks/LuaGlobal.h"
#include "core/singleton/MonoSingleton.h"

namespace Vessa {
class AudioSource;
class Material;
}  // namespace Vessa

/// Holds the scripts' callback that plays a configured sound effect.
class UnitAnimationManager : public MonoSingleton<UnitAnimationManager> {
public:
    using LuaOnPlaySE = Callback<void(int Id)>;

    LuaGlobal<LuaOnPlaySE> m_LuaOnPlaySE{"OnPlayConfigSE"};

    static void Describe(Type<UnitAnimationManager>& type);

protected:
    void Init() override { Owner().KeepAcrossLoads(); }
};

/// Receives the clip events of a character's model.
class UnitAnimationEvent : public Component {
public:
    int unitId = -1;
    bool isPlayer = false;
    /// What `setShaderDefault` changes.
    std::vector<Ref<Material>> mats;

    /// Objects tagged "NPC" stay silent.
    void PlaySound(int soundId);
    void PlaySoundEffect(const Ref<AudioSource>& source, bool loop);
    void setShaderDefault(const std::string& variable, float light);
    /// A flash: `light` now, and `original` after `time` seconds.
    void setShaderDefault(float time, const std::string& variable, float light, float original);

    static void Describe(Type<UnitAnimationEvent>& type);

private:
    Sequence RestoreShader(float time, std::string variable, float original);
};
