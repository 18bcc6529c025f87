#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOCloneStrategy;
class GOContentObject;
class GOForm;
class GOGroupIdMap;
class GONamedClipboard;
class GOPath;
class GOVisitorRegistration;

// "Copy or cut objects to clipboard": copies (or cuts) the selected objects of each page into
// the run's clipboard under a name of the user's choice, for paste actions later in the list.
// A selected form is copied whole; an unselected one holding selected objects is copied empty
// around their copies, at any depth; the selected sub-paths of one path become one path. Top-level
// copies get fresh group ids. Clipping objects and annotations are never copied. Copying leaves
// the document's modified flag as it was.
class GOVChangeCopyToNamedClipboard : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4840;
    enum : int32_t { kCopy = 0, kCut = 1 };
    enum : int32_t { kNameTag = 1, kModeTag = 2 };

    GOVChangeCopyToNamedClipboard();
    // The settings only: no clipboard, id or copies.
    GOVChangeCopyToNamedClipboard(const GOVChangeCopyToNamedClipboard& other);
    ~GOVChangeCopyToNamedClipboard() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    int32_t ModificationFlags() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void SetRunContext(GOVRunContext* context) override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void VisitDocument(GODocument* document) override;
    void EnterForm(GOForm* form) override;
    void LeaveForm(GOForm* form) override;
    void LeavePage(GOPage* page) override;
    int32_t ChangeSubPath(GOSubPath* subPath) override;
    int32_t ChangeContentObject(GOContentObject* contentObject) override;

    uint32_t GetClipboardID() const { return mID; }

    int32_t mMode = kCopy;
    GString mName;

private:
    struct FormEntry {
        std::unique_ptr<GOForm> copy;
        bool insideSelected = false;
        bool hasContent = false;
    };

    void AfterNameChange();
    void FlushPartialPath();
    void AddCopy(std::unique_ptr<GOContentObject> object);
    void ReleaseID();

    GSharedObject<GONamedClipboard> mClipboard;
    uint32_t mID = 0;
    std::vector<std::unique_ptr<GOContentObject>> mCollected;
    std::unique_ptr<GOGroupIdMap> mGroupIDs;
    std::unique_ptr<GOCloneStrategy> mCloneStrategy;
    GODocument* mDocument = nullptr;
    std::vector<FormEntry> mForms;
    std::unique_ptr<GOPath> mPendingPath;
    const GOPath* mPendingSource = nullptr;
};

void CreateChangeCopyToNamedClipboard(GOVisitorRegistration&);
