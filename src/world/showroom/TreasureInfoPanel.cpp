/*
 * Finds the board's six child texts by name once, at creation, and copies a venue record into them
 * whenever one is shown. ShowDraw relies on the handles that OnCreate stored.
 */
#include "world/showroom/TreasureInfoPanel.h"

#include "engine/text/Text3D.h"

void TreasureInfoPanel::OnCreate() {
    const auto text = [this](std::string_view name) {
        const Ref<Transform> child = GetTransform().Find(name);
        // A missing child stops the creation with an error that names it.
        if (!child) throw Error(Format("the board {0} has no {1}", Name(), name));
        return child->GetComponent<Text3D>();
    };
    nameText = text("name");
    userInfoText = text("userInfo");
    zhanGuanName = text("zhanguanName");
    zhanGuanNumText = text("zhanguanNum");
    zhanGuanInfoText = text("zhanGuanInfo");
    userIPText = text("userIP");
}

void TreasureInfoPanel::ShowDraw(const Ref<TreasureInfoData>& data) {
    if (!data) return;
    treasureInfoData = data;
    nameText->SetText(data->VintNickName);
    userInfoText->SetText(data->VintIntroduce);
    zhanGuanName->SetText(data->treasureName);
    // A number "12" reads "NO.12".
    zhanGuanNumText->SetText("NO." + data->treasureNum);
    zhanGuanInfoText->SetText(data->treasureInfo);
    userIPText->SetText(data->ipAddr);
}
