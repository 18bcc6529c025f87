/*
 * Maps a command id to its menu text, to its enabled state and to the call that carries it out, in
 * three parallel switches. The two move commands go to the ordering of the file manager set, the
 * others to the tool client. The functions keep no state and do not call one another, so a new
 * command needs a case in each of them. Ids are matched whole: a word with several command bits
 * set, such as 0x3 for edit and rename, matches no case and ends in the default.
 */
#include "ui/filemanagerviews/GfmvCommands.h"

#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtOrdering.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"

// The text ids do not follow the order of the command bits, so each pair is spelled out instead of
// being computed.
int32_t GfmvCommandTextId(int32_t command) {
    switch (command) {
    case kGfmvEditCommand:
        return 11024102;
    case kGfmvRenameCommand:
        return 11024213;
    case kGfmvShowPropertiesCommand:
        return 11024221;
    case kGfmvAddToFavoritesCommand:
        return 11024211;
    case kGfmvMoveUpCommand:
        return 11024113;
    case kGfmvMoveDownCommand:
        return 11024114;
    case kGfmvDuplicateCommand:
        return 11024104;
    case kGfmvNewCommand:
        return 11024101;
    case kGfmvNewFromCommand:
        return 11024118;
    case kGfmvNewFromSelectedCommand:
        return 11024216;
    case kGfmvNewFromFileCommand:
        return 11024220;
    case kGfmvNewGroupCommand:
        return 11024217;
    case kGfmvNewDatabaseCommand:
        return 11024218;
    case kGfmvRemoveCommand:
        return 11024103;
    case kGfmvImportCommand:
        return 11024106;
    case kGfmvImportGroupCommand:
        return 11024214;
    case kGfmvExportCommand:
        return 11024105;
    case kGfmvExportGroupCommand:
        return 11024215;
    case kGfmvRefreshCommand:
        return 11024212;
    default:
        return 0;
    }
}

// The set is used only for the two move commands and is dereferenced there without a check, so it
// must not be null for them. The client answers for the rest.
bool GfmvIsCommandEnabled(GfmvFileDatabaseToolClient& client, GfmFileManagerSet* set,
                          int32_t command) {
    switch (command) {
    case kGfmvEditCommand:
        return client.CanEdit();
    case kGfmvRenameCommand:
        return client.CanRename();
    case kGfmvShowPropertiesCommand:
        return client.CanShowProperties();
    case kGfmvAddToFavoritesCommand:
        return client.CanAddToFavorites();
    case kGfmvMoveUpCommand:
        return set->GetOrdering()->CanMoveUp();
    case kGfmvMoveDownCommand:
        return set->GetOrdering()->CanMoveDown();
    case kGfmvDuplicateCommand:
        return client.CanDuplicate();
    // These six commands share one condition, the client's right to create. Creating from the
    // selection and creating a database have queries of their own below.
    case kGfmvNewCommand:
    case kGfmvNewFromCommand:
    case kGfmvNewFromFileCommand:
    case kGfmvNewGroupCommand:
    case kGfmvImportCommand:
    case kGfmvImportGroupCommand:
        return client.CanCreate();
    case kGfmvNewFromSelectedCommand:
        return client.CanCreateFromSelected();
    case kGfmvNewDatabaseCommand:
        return client.CanCreateDatabase();
    case kGfmvRemoveCommand:
        return client.CanRemove();
    case kGfmvExportCommand:
        return client.CanExport();
    case kGfmvExportGroupCommand:
        return client.CanExportGroup();
    case kGfmvRefreshCommand:
        return client.HasSelection();
    default:
        return false;
    }
}

// True means that the id was known and its call was made, not that the operation succeeded or that
// the user went through with it. The enable rule is not consulted here, so a caller that depends
// on it has to ask GfmvIsCommandEnabled first.
bool GfmvRunCommand(GfmvFileDatabaseToolClient& client, GfmFileManagerSet* set, int32_t command) {
    switch (command) {
    case kGfmvEditCommand:
        client.OpenForEdit(false);
        return true;
    case kGfmvRenameCommand:
        client.Rename();
        return true;
    case kGfmvShowPropertiesCommand:
        client.ShowProperties();
        return true;
    case kGfmvAddToFavoritesCommand:
        client.AddToFavorites();
        return true;
    case kGfmvMoveUpCommand:
        set->GetOrdering()->MoveUp();
        return true;
    case kGfmvMoveDownCommand:
        set->GetOrdering()->MoveDown();
        return true;
    case kGfmvDuplicateCommand:
        client.Duplicate();
        return true;
    case kGfmvNewCommand:
        // New and New From end in the same client call and differ only in this flag: true for New,
        // false for New From.
        client.NewFile(true);
        return true;
    case kGfmvNewFromCommand:
        client.NewFile(false);
        return true;
    case kGfmvNewFromSelectedCommand:
        // This is a different call from the plain Duplicate command above, just as New From File
        // uses ImportAndEdit where the import command uses Import.
        client.DuplicateAndEdit();
        return true;
    case kGfmvNewFromFileCommand:
        client.ImportAndEdit();
        return true;
    case kGfmvNewGroupCommand:
        client.NewGroup();
        return true;
    case kGfmvNewDatabaseCommand:
        client.NewDatabase();
        return true;
    case kGfmvRemoveCommand:
        client.Remove();
        return true;
    case kGfmvImportCommand:
        client.Import();
        return true;
    case kGfmvImportGroupCommand:
        client.ImportGroup();
        return true;
    case kGfmvExportCommand:
        client.Export();
        return true;
    case kGfmvExportGroupCommand:
        client.ExportGroup();
        return true;
    case kGfmvRefreshCommand:
        client.Refresh();
        return true;
    default:
        return false;
    }
}
