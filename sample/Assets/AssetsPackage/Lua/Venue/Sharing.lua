-- The camera button: the module writes a picture of the scene and hands its path to the host.
local Frame = require "Common.Frame"
local Hud = require "UI.Hud"
local Texts = require "Common.Texts"

local PHOTO_ACTIVITY = 1
local SHUTTER_DELAY, HUD_PAUSE = 0.1, 0.4

local Sharing = {}

local function SharePhoto()
    Hud.SetVisible(false)
    Vintora.NativeToVessa.Instance:DoShare("photo", Texts.Get(Texts.ShareCaption), 0, SHUTTER_DELAY, PHOTO_ACTIVITY, "")
    Frame.After(HUD_PAUSE, function() Hud.SetVisible(true) end)
end

function Sharing.Start()
    Hud.OnClick("Share", SharePhoto)
end

--- The host says that the user has shared it.
function ActivityShareSuccess(activityId)
    Hud.Toast(Texts.Get(Texts.Shared))
end

return Sharing
