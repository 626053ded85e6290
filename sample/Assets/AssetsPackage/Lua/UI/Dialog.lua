-- A message or a question, over the blurred venue.
local Scene = require "Common.Scene"
local Texts = require "Common.Texts"

local Vessa = Vintora.Vessa

local Dialog = {}

local root, shown

local function Part(path, class)
    return root.transform:Find("Card/" .. path):GetComponent(class)
end

local function Close(answer)
    root:SetActive(false)
    if answer then answer() end
end

function Dialog.Start()
    root = Scene.Find("UIRoot", "Canvas/Dialog")
    Part("Buttons/Confirm", Vessa.Button).onClick:Add(function() Close(shown.onConfirm) end)
    Part("Buttons/Cancel", Vessa.Button).onClick:Add(function() Close(shown.onCancel) end)
end

--- `message` is a text. Optional: the text ids `title`, `confirm` and `cancel`, and `onConfirm` and `onCancel`.
--- Without `onConfirm` there is nothing to cancel.
function Dialog.Show(options)
    shown = options
    Part("Title", Vessa.Text).text = Texts.Get(options.title or Texts.Notice)
    Part("Message", Vessa.Text).text = options.message
    Part("Buttons/Confirm/Label", Vessa.Text).text = Texts.Get(options.confirm or Texts.Confirm)
    Part("Buttons/Cancel/Label", Vessa.Text).text = Texts.Get(options.cancel or Texts.Cancel)
    Part("Buttons/Cancel", Vessa.Button).sceneObject:SetActive(options.onConfirm ~= nil)
    root:SetActive(true)
end

function ShowMegBox(title, messageId, confirm, cancel)
    Dialog.Show { title = title, message = Texts.Get(messageId), confirm = confirm, cancel = cancel }
end

function ShowMegBoxCallBack(title, message, onConfirm, onCancel, confirm, cancel)
    Dialog.Show { title = title, message = message, confirm = confirm, cancel = cancel, onConfirm = onConfirm, onCancel = onCancel }
end

return Dialog
