#pragma once

#include "core/containers/GSignal.h"
#include "core/files/GPathName.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GString.h"
#include "filemanager/GfmFile.h"
#include "pdf/native/GADocWillSaveMessage.h"
#include "pdf/objects/GADoc.h"

#include <memory>

class GODocument;
class GOObjectRepository;
class GmActionList;

// An action-list file: a PDF file whose catalog holds "TOLK:Ostrivo", in it "Varlune", in it
// "ActionListDatabase" with exactly one action-list dictionary. The document, its object
// repository and the list live as long as the file object; every successful save reads the file
// again, so a list taken before a save must be fetched anew.
class GmActionListFile : public GfmFile,
                         public GReceiver<GADocWillSaveMessage>,
                         private GNonCopyable {
public:
    // Creates a new file at the path, or opens the one there (none: no list). Failures leave the
    // object without a valid list.
    GmActionListFile(const GPathName& path, bool create);
    ~GmActionListFile() override;

    GfmFileProperties* GetProperties() override;
    const GfmFileProperties* GetProperties() const override;
    bool CanSave() const override { return true; }
    // Writes a changed list to the file's path; true also when there was nothing to write.
    // False when the file is not valid (IsValid: also when reading the list's objects after
    // opening needed the document's repair), when the list may not be written (records were lost
    // on reading and the user did not agree), when locking or writing failed, or when the
    // written file does not read back; a list stays available in each case.
    bool Save() override;

    bool IsValid() const;
    // The file could not be read as a PDF document, or needed repair: it is damaged, whatever
    // kind it was meant to be. GetFailure says why.
    bool IsDamaged() const;
    const GString& GetFailure() const { return mFailure; }
    GmActionList* GetActionList() { return mList.get(); }
    const GmActionList* GetActionList() const { return mList.get(); }
    const GPathName& GetPath() const { return mPath; }

    void Receive(int32_t id, const GADocWillSaveMessage& message) override;

private:
    void Read();
    void Create();
    bool SaveNow();
    // The list over the action-list dictionary of the open document; after a failed save, over
    // the first list of the database whatever their count, so that the changes stay at hand.
    void OpenList(bool anyCount);

    GPathName mPath;
    GString mFailure;
    std::unique_ptr<GODocument> mDocument;
    GADoc mPDFDoc;
    std::unique_ptr<GmActionList> mList;
    std::unique_ptr<GOObjectRepository> mRepository;
};
