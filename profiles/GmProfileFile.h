#pragma once

#include "core/files/GPathName.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GString.h"
#include "filemanager/GfmFile.h"
#include "pdf/objects/GADoc.h"

#include <memory>

class GODocument;
class GmProfile;

// A profile file: a PDF file whose catalog holds "TOLK:Ostrivo" with the profile dictionary
// under one version key ("JobProfile", "JobProfile2", "JobProfile3" or "JobProfile4"). The
// document and the profile live as long as the file object; every save reads the file again,
// so a profile taken before a save must be fetched anew.
class GmProfileFile : public GfmFile, private GNonCopyable {
public:
    // Creates a new profile file in memory (nothing is written), or opens the file at the path
    // when there is one. Failures leave the object without a valid profile.
    GmProfileFile(const GPathName& path, bool create);
    ~GmProfileFile() override;

    GfmFileProperties* GetProperties() override;
    const GfmFileProperties* GetProperties() const override;
    bool CanSave() const override { return true; }
    // Writes a changed profile to the file's path; true also when there was nothing to write.
    // False when locking or writing failed or the written file did not open again; a profile
    // over the document in memory stays available then. A family dictionary that is missing
    // throws GAExWrongObjectType.
    bool Save() override;

    // A profile exists, is valid, and the file did not need repair.
    bool IsValid() const;
    // The file could not be read as a PDF document, or needed repair: it is damaged, whatever
    // kind it was meant to be. GetFailure says why.
    bool IsDamaged() const;
    const GString& GetFailure() const { return mFailure; }
    GmProfile* GetProfile() { return mProfile.get(); }
    const GmProfile* GetProfile() const { return mProfile.get(); }
    const GPathName& GetPath() const { return mPath; }

private:
    void Open();
    void CreateNew();
    // The profile over the dictionary of the first version key in the document.
    void OpenProfile();

    GPathName mPath;
    GString mFailure;
    std::unique_ptr<GODocument> mDocument;
    GADoc mPDFDoc;
    std::unique_ptr<GmProfile> mProfile;
};
