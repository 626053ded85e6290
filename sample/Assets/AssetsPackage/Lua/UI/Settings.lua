-- The settings screen. Its parts are found through the template's ReferenceCollector, and its labels follow the
-- language by themselves. The module keeps the language and the volumes in the preferences.
local Frame = require "Common.Frame"
local Hud = require "UI.Hud"
local Scene = require "Common.Scene"

local Localization = Vintora.Common.Language.LocalizationManager
local Preferences = Vintora.Vessa.Preferences

local GUIDE_SEEN = "SettingsGuideSeen"
local OPENING_SECONDS = 0.3

local Settings = {}

local root, references

local function Part(key)
    return references:GetObject(key)
end

local function ShowGuide()
    Part("Guide").sceneObject:SetActive(true)
    Part("Guide").TargetRT = Part("Languages")
    Preferences.SetInt(GUIDE_SEEN, 1)
end

local function HideGuide()
    Part("Guide").sceneObject:SetActive(false)
end

local function Open()
    local sound = Vintora.SoundController.instance
    Part("Music"):SetValueWithoutNotify(sound:GetMusicVolume())
    Part("Sounds"):SetValueWithoutNotify(sound:GetSoundVolume())
    root:SetActive(true)
    -- The guide measures its target, which must have stopped growing.
    if not Preferences.HasKey(GUIDE_SEEN) then Frame.After(OPENING_SECONDS, ShowGuide) end
end

local function OfferLanguage(name)
    local language = Vintora.LanguageType[name]
    Part(name):SetIsOnWithoutNotify(language == Localization.Instance.CurrentLauguage)
    Part(name).onValueChanged:Add(function(isOn)
        if not isOn then return end
        HideGuide()
        Localization.Instance:SetLanguage(language)
    end)
end

function Settings.Start()
    root = Scene.Find("UIRoot", "Canvas/Settings")
    references = root:GetComponent(Vintora.ReferenceCollector)
    Localization.Instance:LoadEmojiText()

    for _, name in ipairs { "English", "Chinese", "Japanese" } do OfferLanguage(name) end
    Part("Music").onValueChanged:Add(function(volume) Vintora.SoundController.instance:SetMusicVolume(volume) end)
    Part("Sounds").onValueChanged:Add(function(volume) Vintora.SoundController.instance:SetSoundVolume(volume) end)
    Part("SkipGuide").onClick:Add(HideGuide)
    Part("Done").onClick:Add(function() root:SetActive(false) end)
    Hud.OnClick("Settings", Open)
end

return Settings
