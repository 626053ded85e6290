-- Runs before GameMain. An update can ship patches here: wrap or replace functions in Start, and undo that in Stop.
HotfixMain = {}

function HotfixMain.Start() end

function HotfixMain.Stop() end
