-- The module calls GameMain.Start() when the content is up to date. From then on the scripts lead.
local Venue = require "Venue.Venue"

GameMain = {}

function GameMain.Start()
    print("GameMain.Start()")
    Vintora.Tessel.ResourceManager.LoadAssetAsyncInstantiate("Systems.prefab", 0, function(_, systems)
        systems:KeepAcrossLoads()
        -- The host answers with the venue and its collectibles, and the module then calls OnTriggerChangeShowRoom.
        Vintora.VessaToNative.Instance:GetTreasureList()
    end)
end

--- An app has a scene for each style. The sample has one for all.
function OnTriggerChangeShowRoom(style)
    Venue.Open("Venue.scene")
end
