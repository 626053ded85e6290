-- The module calls GameMain.Start() when the content is up to date. From then on the scripts lead.
local Venue = require "Venue.Venue"

local SYSTEMS = "Systems"
local VENUE_SCENE = "Venue.scene"

GameMain = {}

function GameMain.Start()
    print("GameMain.Start()")
    -- The systems outlive the interpreter too. After a restart they are kept from the first start, and only the venue's
    -- scripts start again, in the new interpreter.
    if Vintora.Vessa.SceneObject.Find(SYSTEMS) then return Venue.Open(VENUE_SCENE) end
    Vintora.Tessel.ResourceManager.LoadAssetAsyncInstantiate("Systems.prefab", 0, function(_, systems)
        systems.name = SYSTEMS
        systems:KeepAcrossLoads()
        -- The host answers with the venue and its collectibles, and the module then calls OnTriggerChangeShowRoom.
        Vintora.VessaToNative.Instance:GetTreasureList()
    end)
end

--- An app has a scene for each style. The sample has one for all.
function OnTriggerChangeShowRoom(style)
    Venue.Open(VENUE_SCENE)
end
