#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "profiles/items/GpetEmbeddedActionListEditorToolMgr.h"
#include "profiles/items/GpetRestrictionsTool.h"

#include <cstdint>

class GpetEmbeddedActionListsTool;
class GpetProfileEditorTool;

// The action-list editors of existing restrictions, one slot per restriction in the tool's
// order: opens a restriction's list in the editor (or brings its open editor forward), takes a
// saved list back as the restriction's list and name, and follows restrictions as they come and
// go. The editors still open and their files go with the object.
class GpevRestrictionsEmbeddedActionLists : public GObserverT<long int>,
                                            public GObserverT<GpetRestrictionsToolNotification> {
public:
    // The editor tool outlives the object.
    explicit GpevRestrictionsEmbeddedActionLists(GpetProfileEditorTool& tool);
    ~GpevRestrictionsEmbeddedActionLists() override;
    GpevRestrictionsEmbeddedActionLists(const GpevRestrictionsEmbeddedActionLists&) = delete;
    GpevRestrictionsEmbeddedActionLists&
    operator=(const GpevRestrictionsEmbeddedActionLists&) = delete;

    void EditRestriction(int32_t restriction);
    void EditorSaved(long int slot);

    // From the editor manager: the editor of the slot saved its list.
    void Update(GSubjectT<long int>* subject, int32_t hint, const long int& slot) override;
    void Update(GSubjectT<GpetRestrictionsToolNotification>* subject, int32_t hint,
                const GpetRestrictionsToolNotification& note) override;

    const GpetEmbeddedActionListEditorToolMgr& GetEditors() const { return mEditors; }
    const GTable<GPathName>& GetTemporaryFiles() const { return mTemporaryFiles; }

private:
    GpetRestrictionsTool& mRestrictions;
    GpetEmbeddedActionListsTool& mLists;
    GpetEmbeddedActionListEditorToolMgr mEditors;
    GTable<GPathName> mTemporaryFiles;
    GTable<int32_t> mIds;
};
