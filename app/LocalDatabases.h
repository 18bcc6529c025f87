#pragma once

#include <cstdint>
#include <string>

// Without a server the editor keeps its action lists, profiles and variable sets in per-user
// folders, shown as the built-in root "Local" of each file manager, where editors save.

struct LocalFolder {
    int32_t mSpecialFolderId;
    int32_t mFileKind;
    const char* mName;
};

// Special folders 20 (action lists, file kind 5), 18 (profiles, 2) and 51 (variable sets, 42).
constexpr LocalFolder kLocalFolders[] = {
    {20, 5, "Action Lists"}, {18, 2, "PDF Profiles"}, {51, 42, "VariableSets"}};

// "$XDG_DATA_HOME/VarluneProfileEditor/<name>" (the redirection variable of the id wins).
std::string LocalFolderPath(const LocalFolder& folder);
// Registers the three folders, creating the missing ones; a newly made variable-set folder gets
// the resource folder's "VariableSets" as a start. After the application's special folders.
void RegisterLocalFolders();
// Adds each folder to its kind's file-manager set as the built-in root "Local".
void AddLocalDatabases();
