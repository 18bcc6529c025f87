/*
 * Takes each row of kLocalFolders from a directory on disk to a registered special folder and on
 * to a database in a file manager. RegisterLocalFolders has to run before AddLocalDatabases,
 * because the second finds its paths through the special folder ids that the first registers. Both
 * walk the same table, so a new row takes part in both steps.
 */
#include "app/LocalDatabases.h"

#include "app/ApplicationResources.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/platform/posix/PPosixSystemFolders.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtBuiltInDatabases.h"
#include "ui/GQUIStringConversion.h"

#include <QString>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kProgramFolder = "VarluneProfileEditor";

// Every filesystem call here gets an error_code, so a missing or unreadable source does not throw.
// Files already in the target are kept.
void SeedFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    if (!std::filesystem::is_directory(from, error))
        return;
    // A seed that cannot be copied only leaves the folder emptier; the editor still starts.
    std::filesystem::copy(from, to,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::skip_existing,
                          error);
}

} // namespace

std::string LocalFolderPath(const LocalFolder& folder) {
    const std::string variable = SpecialFolderVariable(folder.mSpecialFolderId);
    const char* redirected = std::getenv(variable.c_str());
    // Only an absolute value redirects. An unset, empty or relative variable falls through to the
    // default path; a relative one would change its meaning with the working directory.
    if (redirected && redirected[0] == '/')
        return redirected;
    return PPosixSystemFolders::UserDataFolder() + "/" + kProgramFolder + "/" + folder.mName;
}

void RegisterLocalFolders() {
    const std::string seed =
        QStringFromGPathName(GetResourcesFolder()).toStdString() + "/VariableSets";
    for (const LocalFolder& folder : kLocalFolders) {
        const std::string path = LocalFolderPath(folder);
        std::error_code error;
        // Asked before the folder is created, since afterwards it would exist in either case. An
        // existing variable-set folder that the user has emptied is therefore not filled again at
        // the next start.
        const bool existed = std::filesystem::is_directory(path, error);
        if (!existed) {
            std::filesystem::create_directories(path, error);
            if (folder.mSpecialFolderId == 51)
                SeedFolder(seed, path);
        }
        RegisterSpecialFolder(folder.mSpecialFolderId, GPathName(path.c_str()));
    }
}

void AddLocalDatabases() {
    for (const LocalFolder& folder : kLocalFolders) {
        GfmFileManagerSet* set = GfmFileManagerSet::Find(FindFileType(folder.mFileKind));
        if (!set)
            continue;
        GfmtBuiltInDatabases* builtIn = set->GetBuiltInDatabases();
        const GPathName path(folder.mSpecialFolderId);
        // The HasDatabase test keeps a repeated call from adding the same folder twice.
        if (!path.IsEmpty() && !builtIn->HasDatabase(path))
            builtIn->AddLocalDatabase(path);
    }
}
