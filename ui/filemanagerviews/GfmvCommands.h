#pragma once

#include <cstdint>

class GfmFileManagerSet;
class GfmvFileDatabaseToolClient;

// The file commands of the views: each id is one bit of a flags word, the data of its menu
// action and the switch of the menus' handlers.
enum : int32_t {
    kGfmvEditCommand = 0x1,
    kGfmvRenameCommand = 0x2,
    kGfmvShowPropertiesCommand = 0x4,
    kGfmvAddToFavoritesCommand = 0x8,
    kGfmvMoveUpCommand = 0x10,
    kGfmvMoveDownCommand = 0x20,
    kGfmvDuplicateCommand = 0x40,
    kGfmvNewCommand = 0x80,
    kGfmvNewFromCommand = 0x100,
    kGfmvNewFromSelectedCommand = 0x200,
    kGfmvNewFromFileCommand = 0x400,
    kGfmvNewGroupCommand = 0x800,
    kGfmvNewDatabaseCommand = 0x1000,
    kGfmvRemoveCommand = 0x2000,
    kGfmvImportCommand = 0x4000,
    kGfmvImportGroupCommand = 0x8000,
    kGfmvExportCommand = 0x10000,
    kGfmvExportGroupCommand = 0x20000,
    kGfmvRefreshCommand = 0x40000,
};

// Beside the commands, the flags word of the views.
enum : int32_t {
    kGfmvMultipleSelection = 0x800000,
    kGfmvDragAndDrop = 0x1000000,
    kGfmvDropFromOutside = 0x2000000,
};

// The text id of a command's menu entry; 0 for an id that is no command.
int32_t GfmvCommandTextId(int32_t command);
// The enable rule of the command for the current selection. Refresh is enabled only with a
// selection: the manage button does not ask.
bool GfmvIsCommandEnabled(GfmvFileDatabaseToolClient& client, GfmFileManagerSet* set,
                          int32_t command);
// Runs the command; false for an id that is no command.
bool GfmvRunCommand(GfmvFileDatabaseToolClient& client, GfmFileManagerSet* set, int32_t command);
