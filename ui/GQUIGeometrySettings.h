#pragma once

#include <QString>

class QHeaderView;

// The file of window geometries, splitter and header states, "UIGeometrySettingsQt5.ini" in the
// program's preference folder (special folder 36); every access opens it anew. Empty when that
// folder is unknown: nothing is then read or written, rather than a file in the working folder.
QString GetGeometrySettingsPath();

// Under "State/" + the header's class + "_" + the object name of its parent (of the header when
// it has none). The key does not name the window, so headers of one class under equally named
// parents share their state.
void SaveHeaderViewState(QHeaderView* header);
// Leaves the header alone when nothing is stored.
void RestoreHeaderViewState(QHeaderView* header);
