-- What the two boards on the plaza show. An app has this from its server.
local PICTURE, VIDEO = 0, 1

-- By the boards' AdvertisingBoardId. A file is downloaded again only when its version changes.
local contents = {
    { kind = PICTURE, path = "/boards/Festival.png", version = "v1" },
    { kind = VIDEO, path = "/boards/Aurora.gif", version = "v1" },
}

local Boards = {}

function Boards.Start()
    local server = Vintora.Vessa.Application.Setting("objectStorage")
    for id, content in ipairs(contents) do
        -- The rest says: no daily change, the board's own size, no link, no live stream.
        Vintora.AdvertisingBoardManager.Instance:AddAdveBoardData(
            id, content.kind, server .. content.path, content.version, 0, "", 0, nil, 0, 0, nil)
    end
end

return Boards
