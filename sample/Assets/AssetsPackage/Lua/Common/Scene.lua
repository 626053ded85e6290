-- Finding things, with an error that says what is missing.
local Scene = {}

--- The active object of that name, or the one at `path` below it, which may be inactive.
function Scene.Find(name, path)
    local root = Vintora.Vessa.SceneObject.Find(name) or error("the scene has no " .. name, 2)
    if not path then return root end
    return (root.transform:Find(path) or error(name .. " has no " .. path, 2)).sceneObject
end

return Scene
