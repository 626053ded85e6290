-- The avatar, and the camera that follows it.
local Frame = require "Common.Frame"
local Hud = require "UI.Hud"
local Scene = require "Common.Scene"

local Vessa = Vintora.Vessa

local WALK_PACE, RUN_PACE = 0.06, 0.105 -- Metres in a fixed step.
local RUNNING = 2 -- The animator's "idle2run".
local WALL_GAP = 0.4
local ZOOM_OUT_SPEED = 5

local Player = {}

local avatar, movement, animator, camera

local function MatchPaceToGait()
    movement.SetMoveSpeed = animator:GetInteger("idle2run") == RUNNING and RUN_PACE or WALK_PACE
end

--- Gives the task that pulls the camera in while a wall would hide the avatar.
local function WallAvoider()
    local head, walls = avatar.transform:Find("HeadPos"), Vessa.Layers.MaskOf("Obstacle")
    local wanted, given = camera.distance, camera.distance
    return function(deltaTime)
        if camera.distance ~= given then wanted = camera.distance end -- The user has pinched.
        local hit = Vessa.Physics.Linecast(head.position, head.position - camera.transform.forward * (wanted + WALL_GAP), walls)
        local room = hit and math.max(hit.distance - WALL_GAP, camera.minDistance) or wanted
        camera.distance = math.min(room, camera.distance + ZOOM_OUT_SPEED * deltaTime)
        given = camera.distance
    end
end

function Player.Start()
    avatar = Scene.Find("CharacterRoot", "Avatar")
    movement = avatar:GetComponent(Vintora.CharacterAnimation)
    animator = avatar:GetComponent(Vessa.Animator)

    camera = Vintora.CameraManager.Instance.Main:GetComponent(Vintora.CameraController_Third)
    camera:SetTouChPad(Hud.Find("touchPad").transform)
    camera:SetJoyStick(Hud.Find("Joystick").transform)
    camera:SetFollowTarget(avatar.transform)
    Player.MoveTo(avatar.transform.position)

    Frame.Each(MatchPaceToGait)
    Frame.Each(WallAvoider())
end

--- Cuts to that place, facing the gallery.
function Player.MoveTo(position)
    avatar.transform.position = position
    avatar.transform.eulerAngles = Vessa.Vector3.zero
    camera:ResetCameraPosAndRotation(0, true, 0.36)
end

function Player.Jump()
    movement:SetJump(true)
end

function Player.Cheer()
    animator:SetTrigger("skill")
end

function GetSelfPlayerTrans()
    return avatar
end

--- 1 when the avatar sets off and 0 when it stops. An app animates what the avatar wears here.
function SetPendantAnimState(state) end

return Player
