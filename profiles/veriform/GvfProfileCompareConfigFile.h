#pragma once

#include "core/files/GPathName.h"
#include "core/memory/GNonCopyable.h"
#include "filemanager/GfmFile.h"

#include <memory>

class GPrefFileModule;
class GvfProfileCompareConfig;

// A profile-compare configuration file ("vcc"): a preferences file in UTF-16 that begins with
// "#BEGINPREFS". Groups and keys the configuration does not use are kept and written back.
class GvfProfileCompareConfigFile : public GfmFile, private GNonCopyable {
public:
    // With create, a new configuration (the file is written at the first save); otherwise the
    // file at the path is read. A missing file, one in another format or a failure while
    // reading leaves the object without a configuration.
    GvfProfileCompareConfigFile(const GPathName& path, bool create);
    ~GvfProfileCompareConfigFile() override;

    GfmFileProperties* GetProperties() override;
    const GfmFileProperties* GetProperties() const override;
    bool CanSave() const override { return true; }
    // A configuration exists and is valid.
    bool IsValid() const;
    // Writes a valid configuration that is modified or was never written to the path and gives
    // it the kind of configuration files; true also when there was nothing to write. False when
    // the file was refused quietly; other errors of writing throw GException. The configuration
    // stays modified when it was not written.
    bool Save() override;
    GvfProfileCompareConfig* GetConfig() { return mConfig.get(); }
    const GvfProfileCompareConfig* GetConfig() const { return mConfig.get(); }
    const GPathName& GetPath() const { return mPath; }

private:
    void Open();

    GPathName mPath;
    std::unique_ptr<GPrefFileModule> mPrefs;
    std::unique_ptr<GvfProfileCompareConfig> mConfig;
};
