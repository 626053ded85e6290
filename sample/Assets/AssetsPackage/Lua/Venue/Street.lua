-- A street whose models are loaded while the camera sees their cell, with a way back at its end.
local Hud = require "UI.Hud"
local Player = require "Venue.Player"
local Scene = require "Common.Scene"
local Texts = require "Common.Texts"

local Vector3 = Vintora.Vessa.Vector3

local HOUSES = { "Cottage.glb", "TownHouse.glb", "Inn.glb" }
local TREES = { "Cherry.glb", "Cypress.glb", "Maple.glb", "Cypress.glb" }
local FIRST_PLOT, PLOT_WIDTH, PLOTS = 28, 7, 6
local SIDES = { { houses = 9.6, trees = 7.2, heading = 0 }, { houses = -5.6, trees = -3.2, heading = 180 } }

local Street = {}

local function Model(name, x, z, heading)
    local model = Vintora.CameraQuadTree.ObjectModels()
    model.name, model.pos, model.ro = name, Vector3(x, 0, z), Vector3(0, heading, 0)
    return model
end

function Street.Start()
    local models = { Model("Inn.glb", 69.6, 2, 90) }
    for plot = 1, PLOTS do
        local x = FIRST_PLOT + (plot - 1) * PLOT_WIDTH
        for i, side in ipairs(SIDES) do
            table.insert(models, Model(HOUSES[(plot + i) % #HOUSES + 1], x, side.houses, side.heading))
            table.insert(models, Model(TREES[(plot + i) % #TREES + 1], x + PLOT_WIDTH / 2, side.trees, plot * 70))
        end
    end
    Scene.Find("Street"):GetComponent(Vintora.CameraQuadTree):SetSceneModelData(models)
end

function DoSceneTransfer(triggerType, position)
    Player.MoveTo(position)
    Hud.Toast(Texts.Get(Texts.BackAgain))
end

return Street
