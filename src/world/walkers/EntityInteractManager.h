#pragma once

#include "engine/Vocabulary.h"

/// Says which user an NPC stands for. A tap on the NPC shows that user's identity card.
class EntityInteractManager : public Component {
public:
    std::string UserUuid;

    static void Describe(Type<EntityInteractManager>& type);
};
