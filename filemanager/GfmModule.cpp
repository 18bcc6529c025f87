#include "filemanager/GfmModule.h"

#include "core/localization/GStringTable.h"
#include "filemanager/GfmtPreferences.h"

#include <cstdint>

namespace {

const GStringTableBuiltInEntry kFileManagerTexts[] = {
    {11023000, "copy"},
    {11023001, "Favorites"},
    {11023002, "Recent"},
    {11023010, "Save failed"},
    {11023011, "The changes could not be saved in this location."},
    {11023013, "Changes cannot be saved in a read-only location. Do you want to save in the "
               "\"Local\" category instead?"},
};

int32_t gStartCount = 0;

} // namespace

void GfmModuleInit() {
    if (gStartCount++ != 0)
        return;
    // A start that failed does not count, so the next one tries again.
    try {
        RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kFileManagerTexts,
                            int32_t(sizeof(kFileManagerTexts) / sizeof(kFileManagerTexts[0])),
                            false);
    } catch (...) {
        --gStartCount;
        throw;
    }
}

void GfmModuleExit() {
    if (gStartCount <= 0)
        return;
    if (--gStartCount == 0)
        GfmtPreferences::DeleteInstance();
}
