-- Sets the picture up as Config/TolvexConfig.txt says for this device.
local Tuning = Vintora.EngineAdapater.TolvexApi

local Quality = {}

function Quality.Apply()
    Tuning.ApplySetting()
    local rendering = Vintora.Engine.RenderSetting.GetInstance()
    rendering:SetShadowEnable(Tuning.IsEnabled(Tuning.Shadow))
    rendering:SetEnablePP(Tuning.IsEnabled(Tuning.PostProcess))
    Vintora.Vessa.QualitySettings.antiAliasing = Tuning.Get("AntiAliasing", 0)
end

return Quality
