#pragma once

#include "core/memory/GSharedObject.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmRootContext.h"

#include <cstdint>

class FileTypeEntry;
class GTreeNode;
class GfmFileLink;

// The configuration and link files of a file database, and the factories that turn a stored
// block or a path on disk into an entry. Readers never throw.

// Fills entries and side records from a root's configuration file (UTF-16). A foreign version, a
// missing file and a read failure leave no entries, so that the root is built from the disk.
void ReadFileDatabaseConfiguration(const GPathName& configuration, const FileTypeEntry* type,
                                   GfmEntryDict& entries, GfmFileInfoDict& sideRecords);
// Writes the root's configuration when it is marked changed and has a path, replacing the file in
// one step, and then clears the mark; a failed write keeps the mark for the next try. False when
// writing failed.
bool WriteFileDatabaseConfiguration(GfmRootContext& context, const GTreeNode& rootNode);
// The root's sorting information: pruned, then written beside the configuration file.
void WriteSortingInformation(GfmRootContext& context);

GSharedObject<GfmFileBase> CreateEntryFromInfo(const GfmInfoDict& info, const FileTypeEntry* type);
// A folder, a link file or a document of the kind; none for anything else.
GSharedObject<GfmFileBase> CreateEntryForPath(const GPathName& path, const FileTypeEntry* type);
// Kinds 1, 2 and 4 of GfmFileBase.
GSharedObject<GfmFileBase> CreateEntryOfKind(const GPathName& path, const FileTypeEntry* type,
                                             int32_t kind);
// With force, also for a missing folder.
GSharedObject<GfmFileBase> CreateCollectionEntry(const GPathName& folder, const FileTypeEntry* type,
                                                 bool force, bool askClient);
// Opens the document through the kind's factory client; a document the client finds damaged
// gets a broken entry that says why.
GSharedObject<GfmFileBase> CreateSingleEntry(const GPathName& path, const FileTypeEntry* type,
                                             bool askClient);
// Whether the kind's client finds the file at path a damaged document; reason says why then.
bool FindDamageReason(const GPathName& path, const FileTypeEntry* type, GString& reason);
// Writes a link file to original at linkPath (UTF-8) and gives its entry; none on failure.
GSharedObject<GfmFileLink> CreateLinkFile(const GPathName& linkPath, const GfmFileBase& original);
// The link stored in the file, when it is a link of the kind.
GSharedObject<GfmFileLink> ReadLinkFile(const GPathName& path, const FileTypeEntry* type,
                                        bool outsideDatabase);
