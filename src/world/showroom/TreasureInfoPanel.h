#pragma once

#include "bridge/session/TreasureData.h"

namespace Vessa {
class Text3D;
}

/// The board that introduces a venue and its owner, through the 3D texts of its children.
class TreasureInfoPanel : public Component {
public:
    /// The record that it shows.
    Ref<TreasureInfoData> treasureInfoData;

    /// Nothing changes for an empty handle.
    void ShowDraw(const Ref<TreasureInfoData>& data);

private:
    void OnCreate() override;

    Ref<Text3D> nameText, userInfoText, zhanGuanName, zhanGuanNumText, zhanGuanInfoText, userIPText;
};
