-- What lies over the venue: the title, the buttons, a passing message and one offered action.
local Frame = require "Common.Frame"
local Scene = require "Common.Scene"
local Texts = require "Common.Texts"

local Vessa = Vintora.Vessa

local TOAST_SECONDS = 3.5

local Hud = {}

local offered, keepToast

function Hud.Find(path)
    return Scene.Find("Hud", path)
end

local function Show(part, text)
    Hud.Find(part .. "/Label"):GetComponent(Vessa.Text).text = text
    Hud.Find(part):SetActive(true)
end

function Hud.Start()
    Hud.OnClick("Action", function() offered() end)
    Hud.Toast(Texts.Get(Texts.HowToWalk))
end

function Hud.OnClick(button, action)
    Hud.Find(button):GetComponent(Vessa.Button).onClick:Add(action)
end

function Hud.SetVisible(isVisible)
    Hud.Find():GetComponent(Vessa.CanvasGroup).alpha = isVisible and 1 or 0
end

function Hud.SetTitle(text)
    Show("Title", text)
end

function Hud.Toast(text)
    if keepToast then keepToast() end
    Show("Toast", text)
    keepToast = Frame.After(TOAST_SECONDS, function() Hud.Find("Toast"):SetActive(false) end)
end

--- Shows the action button until `Withdraw`.
function Hud.Offer(textId, action)
    offered = action
    Show("Action", Texts.Get(textId))
end

function Hud.Withdraw()
    Hud.Find("Action"):SetActive(false)
end

return Hud
