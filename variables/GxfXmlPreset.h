#pragma once

#include "variables/GvLocalizedText.h"

#include "filemanager/GfmFileProperties.h"

#include "core/memory/GNonCopyable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <cstdint>

struct _xmlDoc;
struct _xmlNode;
struct _xmlTextWriter;

// An XML preset document: a root element with a namespace, a version, names and descriptions
// per language, and a body its subclass reads and writes. Reading never raises: a file that is
// missing, not well-formed, of another root or of a version too new leaves the preset invalid.
class GxfXmlPreset : public GfmFileProperties, private GNonCopyable {
public:
    GxfXmlPreset(const char* rootName, const char* namespaceUri, int32_t currentVersion);
    ~GxfXmlPreset() override;

    virtual bool IsValid() const { return mValid; }
    virtual bool IsModified() const { return mModified; }
    void GetName(GString& out) const override;
    void SetName(const GString& name) override;
    void GetAuthor(GString& out) const override { out.Clear(); }
    void GetCompany(GString& out) const override { out.Clear(); }
    void GetDescription(GString& out) const override;
    virtual void SetDescription(const GString& description);
    // A preset has no data of its kind for the file views.
    void GetFileData(GDict<GName, GString>&) const override {}
    virtual void SetModified(bool modified) { mModified = modified; }

    // The file's bytes (UTF-8 file name); a missing or unreadable file reads as no document.
    static void ReadPresetFile(const GString& path, GxfXmlPreset& preset);
    void ReadPresetBytes(const GBuffer& bytes);
    void ReadPreset(_xmlDoc* document);
    // The whole document, indented with two blanks, into a new file renamed over the path.
    // Throws GCustomException 4500011 when the file cannot be written.
    void WritePresetFile(const GString& path);
    GBuffer WritePresetBytes();
    void WritePreset(_xmlTextWriter* writer);

    // The last read found no well-formed document (an empty, cut or garbled file, or one that
    // could not be read at all), as against a document of another kind or version.
    bool IsMalformed() const { return mMalformed; }
    bool IsFullySupported() const { return mValid && mFullySupported; }
    bool IsNewerVersion() const { return mVersionRead > mCurrentVersion; }
    int32_t GetVersionRead() const { return mVersionRead; }
    int32_t GetVersionToWrite() const { return mVersionToWrite; }

    const GvLocalizedText& GetNameList() const { return mName; }
    const GvLocalizedText& GetDescriptionList() const { return mDescription; }

protected:
    // One child of the root that the preset does not handle itself.
    virtual void ReadContent(const _xmlNode* node) = 0;
    virtual void WriteContent(_xmlTextWriter* writer) = 0;
    virtual void Clear() {}
    // Runs after reading, also when reading ended early.
    virtual void FinishReading() {}
    virtual void PrepareWrite() {}
    virtual void FinishWrite() {}

    void SetValid(bool valid) { mValid = valid; }
    void SetVersionToWrite(int32_t version) { mVersionToWrite = version; }
    void SetNameList(const GvLocalizedText& name) { mName = name; }
    void SetDescriptionList(const GvLocalizedText& description) { mDescription = description; }

    // Writer calls: a failure throws GCustomException 4500011.
    static void CheckWrite(int result);
    static void WriteElement(_xmlTextWriter* writer, const char* name, const GString& text);
    static void WriteLocalized(_xmlTextWriter* writer, const char* name,
                               const GvLocalizedText& texts);
    // The document written into memory.
    static GBuffer WriteDocument(GxfXmlPreset& preset);

private:
    bool mMalformed = false;
    void ReadDocument(_xmlDoc* document);
    void ReadVersion(const _xmlNode* node);

    GBuffer mRootName;
    GBuffer mNamespaceUri;
    int32_t mCurrentVersion;
    GvLocalizedText mName;
    GvLocalizedText mDescription;
    int32_t mVersionToWrite;
    int32_t mVersionRead;
    bool mValid;
    bool mFullySupported;
    bool mModified;
};

// Element names are compared with their local names; namespaces and prefixes do not count.
bool IsXmlElementNamed(const _xmlNode* node, const char* name);
