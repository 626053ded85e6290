-- Loads the venue, and starts each of its corners.
local Frame = require "Common.Frame"

local Vessa = Vintora.Vessa

local corners = {
    (require "UI.Hud"),
    (require "UI.Dialog"),
    (require "Venue.Player"),
    (require "Venue.Showroom"),
    (require "Venue.Boards"),
    (require "Venue.People"),
    (require "Venue.Playground"),
    (require "Venue.Football"),
    (require "Venue.Street"),
    (require "Venue.Sharing"),
}

local Venue = {}

local function Start()
    for _, corner in ipairs(corners) do corner.Start() end
    Vintora.SoundController.instance:PlayMusic("Evening.wav")
    Vintora.VessaToNative.Instance:InitFinish(true)
end

function Venue.Open(sceneName)
    Vintora.Tessel.ResourceManager.LoadAssetAsync(sceneName, Vessa.SceneAsset, 0, function(_, scene)
        Frame.StopAll()
        Vessa.Scenes.Load(scene)
        Start()
    end)
end

return Venue
