-- The penalty kick. The module runs the game: the bubble places the ball, a tap on a target asks and shoots, and a goal
-- is a vote for that target's team.
local Hud = require "UI.Hud"
local Scene = require "Common.Scene"
local Texts = require "Common.Texts"

local MATCH = 100005 -- The first of the football's activity ids.
local TEAM_A, TEAM_B = 1, 2
local ENTERING = 1

local Football = {}

local bubble

function Football.Start()
    bubble = Scene.Find("Pitch", "BubbleBtn")
    Vintora.WorldCupManager.Instacne:SetWorldCupInfo(MATCH, 0, TEAM_A, TEAM_B, 0, 0)
end

function IsActivityRunning(id)
    return id == MATCH
end

--- The pitch's zone reports here, as photo spots do.
function OnTriggerScenePhoto(action, target)
    bubble:GetComponentInChildren(Vintora.Vessa.Text3D, true).text = Texts.Get(Texts.Penalty)
    bubble:SetActive(action == ENTERING)
end

function ClickBubbleBtn(id)
    bubble:SetActive(false)
end

function SetWorldCupSelectTeam(activityId, teamId)
    local names = Vintora.WorldCupManager.Instacne.TeamName -- Team ids count from 0, and lists from 1.
    Hud.Toast(Texts.Get(Texts.Goal, Texts.Get(names[teamId + 1])))
end

return Football
