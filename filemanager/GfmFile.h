#pragma once

class GfmFileProperties;

// A document opened from its file, as the file manager holds it: the working copy of an
// acquired file, or a file a factory client opened. Each document kind implements it.
class GfmFile {
public:
    virtual ~GfmFile() = default;

    virtual GfmFileProperties* GetProperties() = 0;
    virtual const GfmFileProperties* GetProperties() const = 0;
    // Whether the document can be written in its own format.
    virtual bool CanSave() const = 0;
    // Writes the document to the path it was opened from; true when it was written or when
    // nothing needed writing. Failures may also throw GException.
    virtual bool Save() = 0;
};
