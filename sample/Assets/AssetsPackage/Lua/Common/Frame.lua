-- Work that is done in every frame, or later.
local Frame = {}

local tasks = {}

--- Calls `task(deltaTime)` in every frame, until the function given back is called.
function Frame.Each(task)
    local entry = { run = task }
    table.insert(tasks, entry)
    return function() entry.stopped = true end
end

--- Calls `action` once, unless the function given back is called first.
function Frame.After(seconds, action)
    local stop
    stop = Frame.Each(function(deltaTime)
        seconds = seconds - deltaTime
        if seconds > 0 then return end
        stop()
        action()
    end)
    return stop
end

--- Stops all tasks, for when the scene that they work on goes.
function Frame.StopAll()
    for _, entry in ipairs(tasks) do entry.stopped = true end
end

function Frame.Run(deltaTime)
    -- Backwards, so that tasks may come and go meanwhile.
    for i = #tasks, 1, -1 do
        if tasks[i].stopped then
            table.remove(tasks, i)
        else
            tasks[i].run(deltaTime)
        end
    end
end

return Frame
