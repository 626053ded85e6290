#pragma once

#include "engine/Vocabulary.h"

namespace GameLogic {

/// The kinds of zone. Scenes store the numbers.
struct TriggerTypeConst {
    enum Kind : int {
        Bubble = 1,
        DoorAnim,
        DoorCross,
        PlaySound,
        BumperCat,
        SceneTransfer,
        ScenePhoto,
        Trampoline,
        EightDiagramsArray,
        IronTreeFlower,
        ShootFootBall,
        RaceEndPoint,
        MakeWishes,
        NpcYuTu,
        ArtTickt,
        ArtReturn,
        MusicSencenOpenDoor,
        CatPig,
        GuangGaoPop,
        CatPigInteract,
        JieQuDaKa,
        MengLong,
        DidTickt,
        Fireworks,
        CatchRabbit,
        ClickMoon,
    };
};

enum class TriggerAction { Open, Close };
enum class TriggerBubbleBtnAction { Open = 1, Close };

/// The venue styles that door crossings lead to.
struct DoorCrossTarget {
    static constexpr int Center = 4, Avatar = 6, JingJi = 7, ErCiYuan = 8;
};

/// Says what kind of zone its object's collider is.
class TriggerInstance : public Component {
public:
    int TriggerType = TriggerTypeConst::DoorAnim;
    /// Handed to the scripts; for a door crossing, the venue style to go to.
    int TriggerTarget = DoorCrossTarget::Center;
    /// Where a scene transfer leads.
    Vector3 TransferPos;

    static void Describe(Type<TriggerInstance>& type);
};

}  // namespace GameLogic

struct MusicStepTypeConst {
    static constexpr int White = 1, Black = 2;
};

/// A piano key in the floor.
class TriggerInstanceMusicStep : public GameLogic::TriggerInstance {
public:
    /// The sound's file name without its extension.
    std::string SoundName;
    int MusicStepType = MusicStepTypeConst::Black;

    static void Describe(Type<TriggerInstanceMusicStep>& type);
};
