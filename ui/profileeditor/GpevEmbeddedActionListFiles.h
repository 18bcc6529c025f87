#pragma once

#include <cstdint>

class GPathName;
class GString;
class GmtActionListEditorTool;
class GpetEmbeddedActionListEditorToolMgr;
class GpetEmbeddedActionListsTool;
class GpetRestrictionsTool;
template <typename T>
class GTable;

// How the profile editor's pages hand an embedded action list to the action-list editor and
// take it back: the list goes into a private temporary file (see GpevTemporaryActionLists), the
// editor opens that file, and a save of the editor is read back into the profile. The creating
// operations answer false, with the out path cleared, instead of throwing; the caller decides
// what follows. User-interface thread only.

// A new temporary list file holding a copy of the source.
bool CopyToTemporaryActionListFile(const GPathName& source, GPathName& temporary);
// A new temporary list file with an empty list named "Untitled".
bool CreateUntitledActionListFile(GPathName& temporary);
// A new temporary list file holding the entry of the embedded lists (an entry outside the lists
// leaves the file empty).
bool ExportEmbeddedActionListToTemporaryFile(GpetEmbeddedActionListsTool& lists, int32_t index,
                                             GPathName& temporary);
// The open editor of the file, null when none; another name of the same file finds it too.
GmtActionListEditorTool* FindActionListEditorTool(const GPathName& path);
// True when the file cannot become a new restriction's list, with the reason.
bool CheckRestrictingActionListFile(GpetRestrictionsTool& restrictions, const GPathName& path,
                                    GString& message);
// The action-list database's files that can restrict; false when the user cancelled or no
// database of lists is open (a failure is shown).
bool ChooseRestrictingActionListFile(GPathName& path);
bool ChooseRestrictingActionListFiles(GTable<GPathName>& paths);
// Nothing for 0.
void ShowActionListUseError(int32_t code);
// Reads the file into the entry; a refusal or failure is shown and leaves the entry alone.
bool ReplaceEmbeddedActionListFromFile(GpetEmbeddedActionListsTool& lists, int32_t index,
                                       const GPathName& path);
// Closes, without writing anything back, every editor the manager holds.
void CloseEmbeddedActionListEditors(GpetEmbeddedActionListEditorToolMgr& manager);
