-- The stands and the owner's board. The module fills them from the host's messages, and reports taps to the host.
local Hud = require "UI.Hud"

local Showroom = {}

function Showroom.Start()
    local showroom = Vintora.ShowController.Instance
    showroom:init()
    showroom:UpdateTreasure()
    for _, stand in pairs(showroom.showPostions) do
        if not stand.TreasureData then stand:SetDefaultTexture() end
    end
end

function OnTriggerRefreshUserInfo()
    Hud.SetTitle(Vintora.ShowController.Instance.treasureInfoData.treasureName)
end

return Showroom
