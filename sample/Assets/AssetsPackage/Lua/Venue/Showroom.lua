-- The stands and the owner's board. The module fills them from the host's messages, and reports taps to the host.
local Hud = require "UI.Hud"

local Showroom = {}

function Showroom.Start()
    Vintora.ShowController.Instance:init()
    Vintora.ShowController.Instance:UpdateTreasure()
end

function OnTriggerRefreshUserInfo()
    Hud.SetTitle(Vintora.ShowController.Instance.treasureInfoData.treasureName)
end

return Showroom
