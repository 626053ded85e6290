-- The first script that the module runs. It then looks the three frame hooks up, once.
local Frame = require "Common.Frame"

function Update(deltaTime)
    Frame.Run(deltaTime)
end

function LateUpdate() end

function FixedUpdate() end
