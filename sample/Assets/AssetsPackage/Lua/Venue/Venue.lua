-- Loads the venue, and starts each of its corners.
local Frame = require "Common.Frame"

local Vessa = Vintora.Vessa

-- Each module defines the globals that its corner's components call, and has a Start.
local CORNERS = {
    "UI.Hud",
    "UI.Dialog",
    "UI.Settings",
    "Venue.Quality",
    "Venue.Player",
    "Venue.Showroom",
    "Venue.Boards",
    "Venue.People",
    "Venue.Playground",
    "Venue.Football",
    "Venue.Street",
    "Venue.Sharing",
}
for _, name in ipairs(CORNERS) do require(name) end

local Venue = {}

local function Start()
    for _, name in ipairs(CORNERS) do require(name).Start() end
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
