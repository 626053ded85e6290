-- The wishing fountain, the trampoline and the pig. The piano keys need no script.
local Hud = require "UI.Hud"
local Player = require "Venue.Player"
local Scene = require "Common.Scene"
local Texts = require "Common.Texts"

local ENTERING = 1
local FOUNTAIN = 7 -- Its zone's TriggerTarget.
local SPLASH_DROPS = 200

local Playground = {}

local pigsCaught, isOnTrampoline

local function Celebrate(message)
    Vintora.SoundController.instance:PlaySound("Chime.wav")
    Player.Cheer()
    Hud.Toast(message)
end

local function MakeWish()
    Scene.Find("Plaza", "Fountain/Spray"):GetComponent(Vintora.Vessa.ParticleSystem):Emit(SPLASH_DROPS)
    Celebrate(Texts.Get(Texts.WishMade))
end

local function Catch(pig)
    pig:DieAndInit()
    pigsCaught = pigsCaught + 1
    Celebrate(Texts.Get(Texts.PigsCaught, pigsCaught))
end

local function Bounce()
    Vintora.SoundController.instance:PlaySound("Boing.wav")
    Player.Jump()
end

function Playground.Start()
    pigsCaught, isOnTrampoline = 0, false
end

function OnCommonTrigger(triggerType, action, target)
    if target ~= FOUNTAIN then return end
    if action == ENTERING then Hud.Offer(Texts.MakeWish, MakeWish) else Hud.Withdraw() end
end

function OnTriggerCatchPig(isEnter, zone)
    if not isEnter then return Hud.Withdraw() end
    Hud.Offer(Texts.CatchPig, function() Catch(zone:GetComponentInParent(Vintora.PigRobotComponent)) end)
end

function OnTriggerTrampoline(target, action)
    isOnTrampoline = action == ENTERING
    if isOnTrampoline then Bounce() end
end

--- The avatar has landed.
function OnTriggerTrampolineJumpCallback()
    if isOnTrampoline then Bounce() end
end

return Playground
