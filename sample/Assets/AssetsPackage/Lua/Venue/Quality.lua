-- The picture's quality: what Config/TolvexConfig.txt gives this device, and less while the frames are too slow.
local Frame = require "Common.Frame"

local Vessa, Tuning = Vintora.Vessa, Vintora.EngineAdapater.TolvexApi

local SLOW_FRAME_SECONDS = 1 / 24
local SLOW_FRAMES_IN_A_ROW = 8 -- Fewer may be a load.

local Quality = {}

local rendering = Vintora.Engine.RenderSetting.GetInstance()

--- The UI has a camera of its own, and stays sharp.
local function DrawSceneAt(width)
    Vintora.Engine.CameraExt.TargetScreenWidth(Vessa.Camera.main, math.min(width, Vessa.Screen.width))
end

local savings = {
    function() Vessa.QualitySettings.antiAliasing = 0 end,
    function() rendering:SetEnablePP(false) end,
    function() DrawSceneAt(960) end,
}

local function Governor()
    local slowFrames, saved = 0, 0
    return function()
        slowFrames = Vessa.Time.unscaledDeltaTime > SLOW_FRAME_SECONDS and slowFrames + 1 or 0
        if slowFrames < SLOW_FRAMES_IN_A_ROW or saved == #savings then return end
        slowFrames, saved = 0, saved + 1
        savings[saved]()
    end
end

function Quality.Start()
    Tuning.ApplySetting()
    rendering:SetShadowEnable(Tuning.IsEnabled(Tuning.Shadow))
    rendering:SetEnablePP(Tuning.IsEnabled(Tuning.PostProcess))
    Vessa.QualitySettings.antiAliasing = Tuning.Get("AntiAliasing", 0)
    Frame.Each(Governor())
end

return Quality
