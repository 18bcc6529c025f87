#include "profiles/veriform/GvfProfileCompareConfigFile.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/files/GFileTypeTable.h"
#include "core/settings/GPrefFileModule.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GBufferedInStreamDecorator.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileChecks.h"
#include "profiles/veriform/GvfProfileCompareConfig.h"

namespace {

constexpr int32_t kGvfProfileCompareConfigFileConfigFileType = 31;
constexpr int32_t kFirstLineBuffer = 1024;
const char* const kPrefsHeader = "#BEGINPREFS";

// Whether the file begins with the preferences header, in whatever encoding its byte-order
// mark names.
bool StartsAsPreferences(const GPathName& path) {
    GFileInStream file(path);
    GBufferedInStreamDecorator buffered(file, kFirstLineBuffer);
    GBin2TextStream reader(buffered, nullptr);
    GString line;
    return reader.ReadTextLine(line) && line == GString(kPrefsHeader);
}

} // namespace

GvfProfileCompareConfigFile::GvfProfileCompareConfigFile(const GPathName& path, bool create)
    : mPath(path) {
    if (create) {
        mConfig = std::make_unique<GvfProfileCompareConfig>();
        return;
    }
    try {
        Open();
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        mConfig.reset();
        mPrefs.reset();
    }
}

// The configuration holds working copies of profiles; it goes before the module it was read
// from.
GvfProfileCompareConfigFile::~GvfProfileCompareConfigFile() {
    mConfig.reset();
    mPrefs.reset();
}

void GvfProfileCompareConfigFile::Open() {
    // Only a regular file is read: a FIFO or a device under the name would block the editor.
    if (!IsRegularFile(mPath) || !StartsAsPreferences(mPath))
        return;
    mPrefs = std::make_unique<GPrefFileModule>(mPath, GUnicodeEncodingGet());
    mConfig = std::make_unique<GvfProfileCompareConfig>(*mPrefs);
}

GfmFileProperties* GvfProfileCompareConfigFile::GetProperties() {
    return mConfig.get();
}

const GfmFileProperties* GvfProfileCompareConfigFile::GetProperties() const {
    return mConfig.get();
}

bool GvfProfileCompareConfigFile::IsValid() const {
    return mConfig && mConfig->IsValid();
}

bool GvfProfileCompareConfigFile::Save() {
    // A new configuration has no file yet: its first save writes it even unchanged, or the
    // commit of an untouched new configuration would leave an empty file that reads as none.
    const bool written = mPrefs != nullptr;
    if (!IsValid() || (written && !mConfig->IsModified()))
        return true;
    try {
        if (!mPrefs)
            mPrefs = std::make_unique<GPrefFileModule>(mPath, GUnicodeEncodingGet());
        mConfig->WriteTo(*mPrefs);
        mPrefs->Save();
    } catch (...) {
        // Not written: a later save must try again rather than find nothing to do.
        mConfig->MarkModified();
        throw;
    }
    // The module keeps a refused write to itself and stays modified.
    if (mPrefs->IsModified()) {
        mConfig->MarkModified();
        return false;
    }
    // On a copy: giving the kind follows links, and the file keeps the path it was opened by.
    GPathName typed(mPath);
    typed.SetFileType(FindFileType(kGvfProfileCompareConfigFileConfigFileType), false);
    return true;
}
