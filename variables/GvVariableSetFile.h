#pragma once

#include "variables/GfmAcquiredFileT.h"
#include "variables/GfmFileBaseFactoryClientT.h"
#include "variables/GvVariableSet.h"
#include "variables/GxfXmlPresetFile.h"

// A variable set bound to its file, its working copy and the file manager's client of variable
// sets (file type 42). The templates are built once, in GvVariableSetFile.cpp.
using GvVariableSetFile = GxfXmlPresetFile<GvVariableSet>;
using GvAcquiredVariableSetFile = GfmAcquiredFileT<GvVariableSetFile>;
using GvVariableSetFactoryClient =
    GfmFileBaseFactoryClientT<GvVariableSetFile, GvAcquiredVariableSetFile>;

extern template class GxfXmlPresetFile<GvVariableSet>;
extern template class GfmAcquiredFileT<GvVariableSetFile>;
extern template class GfmFileBaseFactoryClientT<GvVariableSetFile, GvAcquiredVariableSetFile>;

// The variable set held by an acquired file of the kind; null for another kind or no set.
GvVariableSet* GetAcquiredVariableSet(GfmAcquiredFile* acquired);
