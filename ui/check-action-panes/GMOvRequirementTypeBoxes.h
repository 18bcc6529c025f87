#pragma once

class GMOvVisitorPane;
class GalvRadioPaneConnector;
class QAbstractButton;
class QBoxLayout;

// The requirement-type boxes of the requirements check and fix: one box per requirement type
// ("OCInteract" to "Encryption"), showing the type's name untranslated and bound to the bool of
// that name, thirteen in the left column and twelve in the right, indented under the button that
// enables them.
namespace requirementtypeboxes {

// Appends the row of the two columns to the pane's layout, then adds a handler per box to the
// pane and files every box under the button. The row is placed first, so that a handler that
// cannot read its setting leaves every widget made so far with the pane.
void Build(GMOvVisitorPane* pane, QBoxLayout* paneLayout, GalvRadioPaneConnector* connector,
           QAbstractButton* byType);

} // namespace requirementtypeboxes
