#pragma once
// The interface's component types and the operations content binds its controls to,
// registered so layouts can name them.

namespace lh {

// Every menu, widget and screen type of game/interface, and their UiActions ("ClickPause"
// on GameplayUI, "OnClickStar" on PopupRateUs...). Registers the engine's interface types
// too. Safe to call more than once.
void registerInterfaceTypes();

}  // namespace lh
