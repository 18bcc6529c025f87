#include "profiles/GmLibraryStartup.h"

#include "core/localization/GStringTable.h"
#include "model/GOLibraryStartup.h"

namespace {

int32_t gStartCount = 0;
int32_t gProfileMajor = 0;
int32_t gProfileMinor = 0;

const GStringTableBuiltInEntry kMessages[] = {
    {17000, "Bad variable data file format"},
    {17001, "Bad variable data file format: %1"},
    {15000, "Restrictions from %1"},
    {15001, "Export failed because local Action List Database is not visible."},
    {15002, "Not restricted"},
    {15003, "Export failed: %1 was not written as a readable Action List."},
    {15100, "Restriction does not exists"},
    {15101, "Restriction does not exists in category"},
    {15102, "Restriction is already present in category"},
    {15103, "Not allowed for built-in \"Not restricted\""},
    {15104, "The visitors of \"%1\" are not available yet"},
};

} // namespace

bool GmLibraryStartup(int32_t major, int32_t minor) {
    if (gStartCount > 0) {
        ++gStartCount;
        return true;
    }
    if (!GOLibraryStartup())
        return false;
    gProfileMajor = major;
    gProfileMinor = minor;
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kMessages,
                        static_cast<int32_t>(sizeof kMessages / sizeof kMessages[0]), false);
    ++gStartCount;
    return true;
}

void GmLibraryShutdown() {
    if (gStartCount == 0)
        return;
    if (--gStartCount == 0)
        GOLibraryShutdown();
}

void GmGetDefaultProfileVersion(int32_t& major, int32_t& minor) {
    major = gProfileMajor;
    minor = gProfileMinor;
}
