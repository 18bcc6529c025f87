#pragma once

// The start that the colour and output-intent fuzz targets share.
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GCOutputConditions.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOLibraryStartup.h"
#include "visitors/services/GOICCProfileInfoCache.h"

// The document model, the profile cache, the ICC space map and the cache of ICC profile
// information, with the output-condition texts when asked for; false when the model does not
// start. Called once per process.
inline bool StartColourServices(bool outputConditionTexts) {
    if (!GOLibraryStartup())
        return false;
    GCICCProfileCache::CreateInstance();
    GOICC2GCICCSpaceMap::Startup();
    GOPDFXSupport::CreateICCProfileInfoCache();
    if (outputConditionTexts)
        RegisterOutputConditionTexts();
    return true;
}
