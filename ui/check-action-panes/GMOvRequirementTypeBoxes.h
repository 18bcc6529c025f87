#pragma once

class GMOvVisitorPane;
class GalvRadioPaneConnector;
class QAbstractButton;
class QHBoxLayout;

// The requirement-type boxes of the requirements check and fix: one box per requirement type
// ("OCInteract" to "Encryption"), showing the type's name untranslated and bound to the bool of
// that name, thirteen in the left column and twelve in the right, indented under the button that
// enables them.
namespace requirementtypeboxes {

// Adds a handler per box to the pane and files every box under the button; the caller places
// the row.
QHBoxLayout* Build(GMOvVisitorPane* pane, GalvRadioPaneConnector* connector,
                   QAbstractButton* byType);

} // namespace requirementtypeboxes
