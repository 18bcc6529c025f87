#pragma once

#include "core/containers/GDict.h"
#include "core/files/GPathName.h"
#include "core/memory/GNonCopyable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileInfo.h"
#include "filemanager/GfmSortingInfo.h"

class GfmFileBase;

// Entries by path text, as a configuration file stores them.
using GfmEntryDict = GDict<GString, GSharedObject<GfmFileBase>>;
// Side records (files not of the database's kind) by path text.
using GfmFileInfoDict = GDict<GString, GSharedObject<GfmFileInfo>>;

// What a file database keeps for one loaded root besides its tree.
class GfmRootContext : public GNonCopyable {
public:
    explicit GfmRootContext(const GPathName& pathToWrite)
        : mPathToWrite(pathToWrite), mUnknownFiles(5), mChanged(false) {}

    // The configuration file to write back; empty when the root is not written.
    GPathName mPathToWrite;
    GfmFileInfoDict mUnknownFiles;
    GfmSortingInfoMap mSortingInfo;
    // The configuration must be written.
    bool mChanged;
};
