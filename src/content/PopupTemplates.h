#pragma once
// The popup manager's template and its popups (the reset confirmation, About, the short notice), put
// in the resource folder under "PopupManager", where the manager loads itself from when first asked.
namespace snowbridge::content {

struct GameContent;

void RegisterPopupTemplates(const GameContent& content);

}  // namespace snowbridge::content
