#pragma once

#include "variables/GxfXmlPreset.h"

#include "core/files/GPathName.h"
#include "filemanager/GfmFile.h"

// A preset bound to its XML file, as the file manager holds a document. The preset is made
// empty and, unless told to skip (a new document that has no file yet), read from the path at
// once; a file that cannot be read leaves it invalid, never raises.
template <class Preset>
class GxfXmlPresetFile : public GfmFile {
public:
    GxfXmlPresetFile(const GPathName& path, bool skipRead);
    // Takes the preset over, owned when own is set.
    GxfXmlPresetFile(const GPathName& path, Preset* preset, bool own);
    GxfXmlPresetFile(const GxfXmlPresetFile&) = delete;
    GxfXmlPresetFile& operator=(const GxfXmlPresetFile&) = delete;
    ~GxfXmlPresetFile() override;

    GfmFileProperties* GetProperties() override { return mPreset; }
    const GfmFileProperties* GetProperties() const override { return mPreset; }
    // Only a preset that was read, or made new, in full is written back.
    bool CanSave() const override { return IsValid(); }
    // Writes the preset to the path (two-blank indent, UTF-8), creating its folder, and clears
    // its modified flag. False, with nothing written, for an invalid preset, and on any failure.
    bool Save() override;

    bool IsValid() const { return mPreset && mPreset->IsValid(); }
    Preset* GetPreset() const { return mPreset; }
    GxfXmlPreset* GetXmlPreset() const { return mPreset; }
    const GPathName& GetPathName() const { return mPath; }

private:
    GPathName mPath;
    Preset* mPreset;
    bool mOwned;
};
