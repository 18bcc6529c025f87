#pragma once

#include <cstdint>

class GMOvVisitorPane;

// The action-type boxes of the action-type check and the action removal: a caption, then one
// box per PDF action type ("GoTo" to "RichMediaExecute", none for "Unknown") in two columns, each
// showing the type's name and bound to the bool "ActionType_" followed by the name.
namespace actiontypeboxes {

void Build(GMOvVisitorPane* pane, int32_t captionText);

} // namespace actiontypeboxes
