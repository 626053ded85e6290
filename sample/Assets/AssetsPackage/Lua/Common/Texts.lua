-- The texts of web/webresource/Localization, by name.
local Localization = Vintora.Common.Language.LocalizationManager

local Texts = {
    HowToWalk = 100, Shared = 101, ShareCaption = 102,
    MakeWish = 110, WishMade = 111, CatchPig = 112, PigsCaught = 113, BackAgain = 114,
    Penalty = 120, Goal = 121,
    Greetings = { 130, 131, 132 }, AboutGuide = 133, AboutRobot = 134,
    Notice = 250024, Confirm = 250023, Cancel = 250022,
}

function Texts.Get(id, ...)
    return Localization.Instance:GetString(id, ...)
end

return Texts
