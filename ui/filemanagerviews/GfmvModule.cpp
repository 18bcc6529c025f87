/*
 * Starts and stops the file-manager views by a count, and holds what they share: their built-in
 * texts, a registry of tool clients by file type, a flag for modal editors and helpers that post
 * signals. The first start brings up the layers below and registers the texts; the last end takes
 * those layers down in reverse and then deletes the clients. The state lives in plain globals
 * without locking, so it depends on being used from one thread.
 */
#include "ui/filemanagerviews/GfmvModule.h"

#include "core/containers/GSignal.h"
#include "core/localization/GStringTable.h"
#include "filemanager/GfmModule.h"
#include "ui/GQUIInitialize.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClientImp.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// In the order of the table the editors were built with: 11020207 stands among the views' ids.
const GStringTableBuiltInEntry kViewTexts[] = {
    {11024000, "Access denied. Please check permissions on %1."},
    {11024001, "Untitled"},
    {11024002, "Favorites"},
    {11024100, "Manage..."},
    {11024101, "New..."},
    {11024102, "Edit..."},
    {11024103, "Remove..."},
    {11024104, "Duplicate"},
    {11024105, "Export..."},
    {11024106, "Import..."},
    {11024107, "New Category..."},
    {11024108, "Rename Category..."},
    {11024109, "Remove Category..."},
    {11024110, "Export Category..."},
    {11024111, "Import Category..."},
    {11024112, "Sort"},
    {11024113, "Move Up"},
    {11024114, "Move Down"},
    {11024115, "Sort Alphabetically"},
    {11024116, "Keep Sorted"},
    {11024117, "New"},
    {11024118, "New From..."},
    {11024120, "Rename Category"},
    {11024121, "Enter a new name for this category"},
    {11024122, "New Category"},
    {11024123, "Enter a name for this new category"},
    {11024124, "Remove Category"},
    {11024125, "Are you sure you want to remove all files in this category?"},
    {11024126, "Remove all files"},
    {11024127, "Import category from this location:"},
    {11024128, "Export category to this location:"},
    {11024129, "Remove Favorite"},
    {11024130, "Original preset will not be affected; OK to remove shortcut?"},
    {11024131, "Open for edit"},
    {11024132, "You're about to open %1 files for edit, are you sure?"},
    {11024133, "Import"},
    {11020207, "Access denied. Please check permissions on %1."},
    {11024134, "Export"},
    {11024137, "read/write permission doesn't allow writing"},
    {11024138, "Importing a file is only possible inside a database"},
    {11024200, "Browse ..."},
    {11024201, "From database"},
    {11024202, "From file"},
    {11024203, "Selected file is not valid"},
    {11024204, "No information has been provided."},
    {11024205, "The selected file, %1, is not valid"},
    {11024206, "Description:"},
    {11024208, "Could not remove from favorites"},
    {11024209, "Could not add to favorites"},
    {11024210, "Remove from Favorites"},
    {11024211, "Add to Favorites"},
    {11024212, "Refresh"},
    {11024213, "Rename"},
    {11024214, "Import Group..."},
    {11024215, "Export Group..."},
    {11024216, "New From Selected"},
    {11024217, "New Group..."},
    {11024218, "New Database..."},
    {11024219, "Import/Export"},
    {11024220, "New from File..."},
    {11024221, "Show Properties..."},
    {11024222, "Duplicate Error"},
    {11024223, "There are problems reading the selected preset. It cannot be duplicated."},
    {11024224, "File not found"},
    {11024225, "The file with name '%1' is no longer found on the system."},
    {11024226, "The file '%1' is damaged and cannot be opened: %2"},
    {11024250, "Fix broken link"},
    {11024251, "A broken link was detected, please choose the correct target for the link or "
               "delete the link."},
    {11024252, "A broken link was detected but no equivalent files were found. Do you wish to "
               "delete the link?"},
    {11024253, "Equivalent target files"},
    {11024254, "Fix"},
    {11024255, "Delete"},
    {11024256, "Cancel"},
    {11024257, "Browse"},
    {11024258, "Select new target for broken link"},
    {11024300, "Search Name"},
    {11024301, "Search Author"},
    {11024302, "Search Company"},
    {11024303, "Search Description"},
    {11024350, "Rename"},
    {11024351, "Select preset"},
    {11024352, "Access denied"},
    {11024353, "Remove database"},
    {11024354, "Original database on disk will not be affected; OK to remove database from the "
               "list?"},
    {11024355, "This folder could not be added as a database because it already exists."},
    {11024356, "This folder could not be added as a database because %1 already exists as a "
               "database."},
    {11024357, "OK to all"},
    {11024370, "Properties"},
    {11024371, "Display name:"},
    {11024372, "Location:"},
    {11024373, "Read-only"},
    {11024374, "Select new database location"},
    {11024380, "Local"},
    {11024381, "Standard"},
    {11024382, "Standard (English)"},
    {11024383, "Standard (Japanese)"},
    {11024401, "Read-only"},
    {11024403, "Database name"},
    {11024404, "Folder"},
    {11024410, "Select a folder"},
    {11024411, "Invalid Location"},
    {11024413, "This folder cannot be chosen as a location for the additional %1.\nPlease enter a "
               "correct location or the path will be reset to the last valid location."},
    {11024414, "No access to location"},
    {11024415, "You have no read access to this folder.\n It will not be used as a location for "
               "the additional %1."},
    {11024417, "Use the + button to browse to the additional %1."},
    {11024420, "Rename failed.\nEmpty strings are not allowed."},
};

// Taken from the array, so a new text needs no count changed by hand. Ids named in the header or
// in a dialog must match their rows here.
constexpr int32_t kViewTextCount = int32_t(sizeof(kViewTexts) / sizeof(kViewTexts[0]));

// The number of starts not yet matched by an end; it never falls below zero.
int32_t gInitCount = 0;
bool gOpenModal = false;

// The kind is borrowed and compared by address, so it must stay alive while registered. The client
// is owned.
struct RegisteredClient {
    const FileTypeEntry* mKind;
    std::unique_ptr<GfmvFileDatabaseToolClientImp> mClient;
};

std::vector<RegisteredClient>& Clients() {
    // Built on first use, so the registry is ready however early a client registers.
    static std::vector<RegisteredClient> clients;
    return clients;
}

} // namespace

void GfmvModuleInit() {
    // Tests the count before raising it: the first call sees 0 and goes on, a second sees 1 and
    // only leaves the count at 2.
    if (gInitCount++ != 0)
        return;
    GfmModuleInit();
    GQUIInitialize();
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kViewTexts, kViewTextCount, false);
}

void GfmvModuleExit() {
    // An unmatched end is ignored. Were the count to reach -1, the next start would not see 0 and
    // would skip the whole setup.
    if (gInitCount <= 0)
        return;
    // Compares the old value: with two starts open the first end sees 2 and leaves 1, and the
    // second sees 1 and goes on.
    if (gInitCount-- != 1)
        return;
    // The reverse of the start. The clients go after both layers, so a client's destructor runs
    // when the widget library and the file manager have already been stopped.
    GQUITerminate();
    GfmModuleExit();
    // Clients are deleted last first, so a client may rely on one registered before it.
    std::vector<RegisteredClient>& clients = Clients();
    // Popped one by one because clear() does not promise an order of destruction.
    while (!clients.empty())
        clients.pop_back();
}

// Ownership is taken on the first line, so every way out either stores the client or deletes it.
// After a refused registration the caller's pointer is dangling; GfmvFindToolClient gives the one
// in use. A null client is ignored.
void GfmvRegisterToolClient(const FileTypeEntry* kind, GfmvFileDatabaseToolClientImp* client) {
    std::unique_ptr<GfmvFileDatabaseToolClientImp> owned(client);
    if (!owned || GfmvFindToolClient(kind))
        return;
    Clients().push_back({kind, std::move(owned)});
}

// Searches in order of registration. The pointer stays owned by the registry and is valid until
// the last GfmvModuleExit; further registrations may move the vector's items but not the clients
// they point to.
GfmvFileDatabaseToolClientImp* GfmvFindToolClient(const FileTypeEntry* kind) {
    for (const RegisteredClient& registered : Clients()) {
        if (registered.mKind == kind)
            return registered.mClient.get();
    }
    return nullptr;
}

bool GfmvGetOpenModal() {
    return gOpenModal;
}

// A single value without nesting: code that sets it for a while should read the old value first
// and put that back, or an outer modal window loses its setting.
void GfmvSetOpenModal(bool modal) {
    gOpenModal = modal;
}

// Reaches receivers of this message type on this one id.
void GfmvPostEditorWindowMessage(const GfmvEditorWindowMessage& message) {
    GSignal<GfmvEditorWindowMessage>::Get(kGfmvEditorWindowSignal)->Send(message);
}

// The id chooses the signal and the payload is always a path, so it fits ids whose receivers take
// a GPathName. With kGfmvStartRenameSignal it arrives in Receive of the connected tree views.
void GfmvPostPathSignal(int32_t id, const GPathName& path) {
    GSignal<GPathName>::Get(id)->Send(path);
}

int32_t GfmvTextCount() {
    return kViewTextCount;
}
