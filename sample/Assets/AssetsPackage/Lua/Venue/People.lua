-- The guide, who greets whoever comes near, and the robot, which strolls by itself.
local Dialog = require "UI.Dialog"
local Scene = require "Common.Scene"
local Texts = require "Common.Texts"

local about = { guide = Texts.AboutGuide, robot = Texts.AboutRobot }

local People = {}

local greeter, bubbleTemplate

local function SetGreetings()
    local lines = {}
    for i, id in ipairs(Texts.Greetings) do lines[i] = Texts.Get(id) end
    -- The guide copies the template for its first greeting, and keeps the copy.
    bubbleTemplate:GetComponent(Vintora.BubbleCtrl).tipText = lines
    for _, bubble in pairs(Vintora.Vessa.Scenes.FindComponents(Vintora.BubbleCtrl)) do bubble.tipText = lines end
end

function People.Start()
    greeter = Scene.Find("Guide"):GetComponent(Vintora.GenerateBubbleText)
    if bubbleTemplate then return end
    bubbleTemplate = Vintora.Tessel.ResourceManager.LoadAsset("BubbleItem.prefab", Vintora.Vessa.SceneObject)
    SetGreetings()
    Vintora.Common.Language.LocalizationManager.OnLocalize:Add(SetGreetings)
end

function OnTriggerNpcStaffInteract(isEnter)
    if isEnter then greeter:Generate() else greeter:CancelGen() end
end

function OnClickEntityShowUIIdentityView(userUuid, robotConfigId)
    Dialog.Show { message = Texts.Get(about[userUuid]) }
end

return People
