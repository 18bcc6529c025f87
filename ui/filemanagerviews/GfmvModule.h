#pragma once

#include "core/files/GPathName.h"

#include <cstdint>

class FileTypeEntry;
class GfmvFileDatabaseToolClientImp;

// The file-manager views' counted start and end. Only the first start starts the file manager
// and the widget library and registers the views' texts; only the last end stops them and
// deletes the registered tool clients. Main thread only.
void GfmvModuleInit();
void GfmvModuleExit();

// The registry takes the client over; a kind is registered once (a second client for a kind that
// has one is deleted and the first kept).
void GfmvRegisterToolClient(const FileTypeEntry* kind, GfmvFileDatabaseToolClientImp* client);
// Null when the kind has no client.
GfmvFileDatabaseToolClientImp* GfmvFindToolClient(const FileTypeEntry* kind);

// Editors read it when they open: an editor opened from a modal window opens modally too.
bool GfmvGetOpenModal();
void GfmvSetOpenModal(bool modal);

// The notifications the views post through the core's signals.
enum : int32_t {
    kGfmvEditorWindowSignal = 1700,  // a document is about to be opened for editing
    kGfmvPathRefreshedSignal = 1701, // a path is about to be read again from the disk
    kGfmvStartRenameSignal = 1702,   // the views open their name editor on the path
};

struct GfmvEditorWindowMessage {
    const FileTypeEntry* mKind = nullptr;
    GPathName mPath;
    // 1 when the file was just made or imported.
    int32_t mOpen = 0;
};

void GfmvPostEditorWindowMessage(const GfmvEditorWindowMessage& message);
void GfmvPostPathSignal(int32_t id, const GPathName& path);

// The views' texts by id.
enum : int32_t {
    kGfmvAccessDeniedText = 11024000,
    kGfmvUntitledText = 11024001,
    kGfmvOpenForEditTitle = 11024131,
    kGfmvOpenLotsOfFilesText = 11024132,
    kGfmvImportTitle = 11024133,
    kGfmvImportNotWritableText = 11024137,
    kGfmvImportOutsideText = 11024138,
    kGfmvRemoveCategoryTitle = 11024124,
    kGfmvRemoveCategoryText = 11024125,
    kGfmvRemoveFavoriteTitle = 11024129,
    kGfmvRemoveFavoriteText = 11024130,
    kGfmvNotValidTitle = 11024203,
    kGfmvCouldNotAddFavoriteTitle = 11024209,
    kGfmvDuplicateErrorTitle = 11024222,
    kGfmvDuplicateErrorText = 11024223,
    kGfmvFileNotFoundTitle = 11024224,
    kGfmvFileNotFoundText = 11024225,
    kGfmvDamagedFileText = 11024226,
    kGfmvRenameTitle = 11024350,
    kGfmvAccessDeniedTitle = 11024352,
    kGfmvRemoveDatabaseTitle = 11024353,
    kGfmvRemoveDatabaseText = 11024354,
    kGfmvDatabaseExistsText = 11024355,
    kGfmvDatabaseInsideText = 11024356,
    kGfmvNewDatabaseTitle = 11024374,
    kGfmvRenameEmptyText = 11024420,
};

// The texts of the core's own table that the views use beside theirs.
enum : int32_t {
    kGfmvOkText = 11,
    kGfmvCancelText = 12,
    kGfmvYesText = 15,
    kGfmvNoText = 16,
    kGfmvYesToAllText = 21,
    kGfmvDontShowAgainText = 1100,
};

// The number of texts the start registers.
int32_t GfmvTextCount();
