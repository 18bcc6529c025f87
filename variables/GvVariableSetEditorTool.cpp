/*
 * Ties the working copy of a variable set to an editor window. Both constructors hand the copy to
 * the base and then run Start, which finds the set, builds its checker, takes the editable flag
 * from the set's lock and starts observing definition changes. Such a change comes back through
 * Update, which adjusts the source version in the same set. The two free functions at the end read
 * and write one preference and share no state with the tool.
 */
#include "variables/GvVariableSetEditorTool.h"

#include "core/streams/GCustomException.h"
#include "core/text/GBuffer.h"
#include "filemanager/GfmtPreferences.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetChecker.h"
#include "variables/GvVariableSetFile.h"
#include "variables/GvVariableTypes.h"

namespace {

constexpr int32_t kEditorToolFailure = GfmtEditorTool::kFailureId;

const GBuffer& DialogStatesGroup() {
    static const GBuffer group("ControlPanelDialogStates");
    return group;
}

const GBuffer& ExportWithoutPasswordKey() {
    static const GBuffer key("AllowedToExportVariableSetWithoutPassword");
    return key;
}

} // namespace

GvVariableSetEditorTool::GvVariableSetEditorTool(GfmFileManagerSet* set, const GPathName& path,
                                                 bool isNewFile)
    : GfmtEditorTool(set, path, isNewFile), mSet(nullptr), mEditable(true) {
    Start();
}

GvVariableSetEditorTool::GvVariableSetEditorTool(GAutoPtr<GfmAcquiredFile>& acquired)
    : GfmtEditorTool(acquired), mSet(nullptr), mEditable(true) {
    Start();
}

void GvVariableSetEditorTool::Start() {
    mSet = GetAcquiredVariableSet(GetAcquiredFile());
    // A copy of another kind ends the construction here, so the other methods can use mSet without
    // testing it.
    if (!mSet)
        throw GCustomException(kEditorToolFailure, GString());
    GAutoPtr<GvVariableSetChecker> checker(new GvVariableSetChecker(*mSet));
    mChecker = checker;
    mEditable = !mSet->IsLocked();
    // The cast picks the subject whose notifications reach Update; the destructor must detach from
    // the same one. Attaching comes last because the destructor does not run when a constructor
    // throws, so an earlier failure leaves no observer behind.
    static_cast<GSubjectT<GString, bool>&>(*mSet).Attach(this, 0);
}

// The checker observes the set too, so it goes first; the working copy, and with it the set,
// goes with the base.
GvVariableSetEditorTool::~GvVariableSetEditorTool() {
    mChecker.Reset();
    if (mSet)
        static_cast<GSubjectT<GString, bool>&>(*mSet).Detach(this);
}

GvVariableSet& GvVariableSetEditorTool::GetVariableSet() const {
    return *mSet;
}

void GvVariableSetEditorTool::SetEditable(bool editable) {
    if (editable == mEditable)
        return;
    // Set before notifying, so that an observer asking IsEditable gets the new value.
    mEditable = editable;
    GSubjectT<>::Notify(kEditableChanged);
}

bool GvVariableSetEditorTool::PrepareSave() {
    GSubjectT<>::Notify(kAboutToSave);
    return true;
}

void GvVariableSetEditorTool::Update(GSubjectT<GString, bool>* subject, int32_t code,
                                     const GString& name, const bool& replaced) {
    static_cast<void>(subject);
    static_cast<void>(replaced);
    // The name is looked up first, since GetVariable below needs a variable that is in the set.
    if (code != GvVariableSet::kDefinitionChanged || !mSet->HasVariable(name))
        return;
    const int32_t supported = GvVariableTypes::SupportedVersion(mSet->GetVariable(name).SourceType);
    // For a type without checkers the answer is -1, and the variable keeps the version it has.
    if (supported != -1)
        mSet->SetSourceVersion(name, supported);
}

int32_t GetExportWithoutPasswordPolicy() {
    return GfmtPreferences::ReadDialogState(DialogStatesGroup(), ExportWithoutPasswordKey());
}

void SetExportWithoutPasswordPolicy(int32_t answer) {
    GfmtPreferences::WriteDialogState(DialogStatesGroup(), ExportWithoutPasswordKey(), answer);
}
