/*
 * Turns the selected sub-paths of stroked paths into filled outlines, with the fill as a separate
 * path where there is one. ChangeSubPath only collects; VisitPath then handles the whole
 * collection for its path and empties it, so sub-paths have to be visited before the path they
 * belong to. New paths wait in mParts, in one list per content entered, until that content is
 * left. Paths that lose all their sub-paths are remembered in mEmptied and deleted when the page
 * is left.
 */
#include "visitors/editing/GOVChangeConvertStrokeToFill.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>
#include <utility>

namespace changeconvertstroketofill {

const int32_t kNameMessage = 475760;
const int32_t kRecordMessage = 4311930;
const uint32_t kWorkflowFlags = 16384;
const int32_t kVersion = 2;
const int32_t kSubPathKind = 17;
const int32_t kFormContentKind = 7;
const GBuffer kKnockoutKey("UseKnockoutGroup");
const GBuffer kCreateCopyKey("CreateCopy");

// Makes an object the current one on the context stack for the length of a block. Copying is
// deleted because two copies would pop the same token twice.
struct ObjectScope {
    explicit ObjectScope(GOObject* object) : mToken(GOContextStack::PushObject(object, 0)) {}
    ~ObjectScope() { GOContextStack::Pop(mToken); }
    ObjectScope(const ObjectScope&) = delete;
    ObjectScope& operator=(const ObjectScope&) = delete;
    GOContextStack::Token mToken;
};

} // namespace changeconvertstroketofill

GOVChangeConvertStrokeToFill::GOVChangeConvertStrokeToFill() {
    mStrategy.AddKinds(GOObjectKindSet(changeconvertstroketofill::kSubPathKind) |
                       GOObjectKindSet(changeconvertstroketofill::kFormContentKind));
    SetID(kVisitorID);
    SetFlags(changeconvertstroketofill::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeConvertStrokeToFill::GOVChangeConvertStrokeToFill(
    const GOVChangeConvertStrokeToFill& other)
    : GOVDefaultChange(other), mUseKnockoutGroup(other.mUseKnockoutGroup),
      mCreateCopy(other.mCreateCopy) {}

GOVChangeConvertStrokeToFill::~GOVChangeConvertStrokeToFill() = default;

GOVisitorBase* GOVChangeConvertStrokeToFill::Clone() const {
    return new GOVChangeConvertStrokeToFill(*this);
}

void GOVChangeConvertStrokeToFill::GetName(GString& out) const {
    LookupLocalizedString(changeconvertstroketofill::kNameMessage, out);
}

void GOVChangeConvertStrokeToFill::GetDescription(GString& out) const {
    GetName(out);
}

int32_t GOVChangeConvertStrokeToFill::GetVersion() const {
    return changeconvertstroketofill::kVersion;
}

// Both settings are plain switches, so no combination is refused.
bool GOVChangeConvertStrokeToFill::Validate(GString&) const {
    return true;
}

// The version list grows only when needed: without copying it is {1} and just the knockout switch
// is written, with copying it is {1, 2} and both are. Settings that don't use the newer switch
// therefore stay readable as version 1.
void GOVChangeConvertStrokeToFill::WriteSettings(const GOTaggedRecord& record) const {
    GTable<int32_t> versions{1};
    if (mCreateCopy)
        versions.Append(2);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
    record.WriteBool(kKnockoutTag, mUseKnockoutGroup);
    if (versions[versions.GetCount() - 1] > 1)
        record.WriteBool(kCreateCopyTag, mCreateCopy);
}

bool GOVChangeConvertStrokeToFill::ReadSettings(const GOTaggedRecord& record) {
    // Defaults come first, so version 1 leaves copying off, and an unknown version leaves both
    // switches at their defaults.
    mUseKnockoutGroup = true;
    mCreateCopy = false;
    const int32_t version = ReadVersions(record);
    if (version == 2)
        record.ReadBool(kCreateCopyTag, mCreateCopy);
    if (version == 1 || version == 2)
        record.ReadBool(kKnockoutTag, mUseKnockoutGroup);
    PublishValues();
    return true;
}

void GOVChangeConvertStrokeToFill::PublishDefaults() {
    DeclareSetting(changeconvertstroketofill::kKnockoutKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mUseKnockoutGroup)));
    DeclareSetting(changeconvertstroketofill::kCreateCopyKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mCreateCopy)));
}

void GOVChangeConvertStrokeToFill::PublishValues() {
    SetSetting(changeconvertstroketofill::kKnockoutKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mUseKnockoutGroup)));
    SetSetting(changeconvertstroketofill::kCreateCopyKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mCreateCopy)));
}

void GOVChangeConvertStrokeToFill::LoadSettings() {
    // A setting that yields no bool leaves its member as it was.
    if (const bool* on =
            GetValueAs<bool>(GetSetting(changeconvertstroketofill::kKnockoutKey).Get()))
        mUseKnockoutGroup = *on;
    if (const bool* on =
            GetValueAs<bool>(GetSetting(changeconvertstroketofill::kCreateCopyKey).Get()))
        mCreateCopy = *on;
}

void GOVChangeConvertStrokeToFill::ConfigurationCreated() {
    SetMessage(changeconvertstroketofill::kRecordMessage);
}

void GOVChangeConvertStrokeToFill::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    ExpandIntoMarkingAdded(runList);
}

// Drops whatever an interrupted run left behind. The pointers in mCollected and mEmptied are only
// forgotten here, not deleted.
void GOVChangeConvertStrokeToFill::ResetRunState() {
    GOVDefaultChange::ResetRunState();
    mParts.Clear();
    mCollected.RemoveAll();
    mEmptied.clear();
}

void GOVChangeConvertStrokeToFill::EnterPageContent(GOPageContent* pageContent) {
    GOVDefaultChange::EnterPageContent(pageContent);
    // Each Enter method pushes one list and its Leave method pops one. An unpaired push or pop
    // would put waiting paths into the wrong content.
    mParts.PushList();
}

void GOVChangeConvertStrokeToFill::EnterContent(GOContent* content) {
    GOVDefaultChange::EnterContent(content);
    mParts.PushList();
}

void GOVChangeConvertStrokeToFill::EnterFormContent(GOFormContent* formContent) {
    GOVDefaultChange::EnterFormContent(formContent);
    mParts.PushList();
}

void GOVChangeConvertStrokeToFill::LeaveFormContent(GOFormContent* formContent) {
    mParts.PopList();
    GOVDefaultChange::LeaveFormContent(formContent);
}

void GOVChangeConvertStrokeToFill::LeaveContent(GOContent* content) {
    mParts.PopList();
    GOVDefaultChange::LeaveContent(content);
}

void GOVChangeConvertStrokeToFill::LeavePageContent(GOPageContent* pageContent) {
    // The waiting paths are inserted first, because they were queued against the original paths,
    // and only then are the emptied originals deleted. Paths emptied inside nested contents wait
    // for this point too.
    mParts.PopList();
    GOVDefaultChange::LeavePageContent(pageContent);
    GOVLineArtParts::DeleteObjects(mEmptied);
    mEmptied.clear();
}

void GOVChangeConvertStrokeToFill::VisitText(GOText*) {}

int32_t GOVChangeConvertStrokeToFill::ChangeSubPath(GOSubPath* subPath) {
    // Returns 0 because nothing has changed yet; the work is done once VisitPath sees the whole
    // set.
    mCollected.Append(subPath);
    return 0;
}

void GOVChangeConvertStrokeToFill::VisitPath(GOPath* path) {
    if (path == nullptr)
        return;
    // A path that is selected itself, with none of its sub-paths collected, is converted as a
    // whole.
    if (mCollected.GetCount() == 0 && path->IsSelected())
        for (int32_t i = 0; i < path->GetSubPathCount(); ++i)
            mCollected.Append(path->GetSubPath(i));
    if (mCollected.GetCount() == 0)
        return;
    if (path->IsStroked()) {
        GAutoPtr<GpgCompound> outline = GOVLineArtParts::StrokeShape(*path, mCollected);
        GAutoPtr<GpgCompound> fill;
        if (path->IsFilled())
            fill = GOVLineArtParts::FillShape(*path, mCollected);
        GOGraphicsState state;
        path->FillGraphicsState(state);
        const bool needsGroup = GOVLineArtParts::NeedsGroupForSeparation(state);
        // Without a knockout group, a fill and outline that would paint differently as two objects
        // must not overlap, so the outline is cut out of the fill. A 10 by 10 square with a stroke
        // 4 wide loses 2 on each side and keeps a 6 by 6 fill.
        if (outline.Get() && fill.Get() && !mUseKnockoutGroup && needsGroup) {
            GTable<GpgCompound*> operands;
            operands.Append(fill.Get());
            operands.Append(outline.Get());
            fill = GpgCompound::MinusFront(operands);
            // A wide stroke can cover the whole fill: 12 wide on that square reaches 6 inwards
            // from each edge, past the centre. No fill path is made then.
            if (fill.Get() && fill->IsEmpty())
                fill.Reset();
        }
        std::unique_ptr<GOPath> strokePath =
            outline.Get() ? GOVLineArtParts::MakePartPath(*path, *outline, true, false) : nullptr;
        std::unique_ptr<GOPath> fillPath =
            fill.Get() ? GOVLineArtParts::MakePartPath(*path, *fill, false, false) : nullptr;
        // The instance is added while the new outline path is the current object, and before the
        // path is handed over to mParts.
        if (strokePath) {
            const changeconvertstroketofill::ObjectScope scope(strokePath.get());
            AddOwnInstance();
        }
        // The fill goes ahead of the outline, as PDF paints a path's fill before its stroke.
        // Either part can be null. The group is asked for only if it is allowed and the graphics
        // state needs it.
        mParts.QueueParts(*path, std::move(fillPath), std::move(strokePath),
                          mUseKnockoutGroup && needsGroup);
        if (!mCreateCopy) {
            // The shapes were computed from these sub-paths, so they can be deleted only now. The
            // path itself is still being visited and marks the place of the queued parts, so if it
            // is empty it is just noted.
            GOVLineArtParts::DeleteSubPaths(*path, mCollected);
            if (path->GetSubPathCount() == 0)
                mEmptied.push_back(path);
        }
    } else if (mCreateCopy) {
        // An unstroked path has nothing to convert, but with copying on its selected sub-paths are
        // still duplicated.
        mParts.Queue(*path, GOVLineArtParts::CloneWithSubPaths(*path, mCollected));
    }
    // Leftovers would be taken for sub-paths of the next path and would also block the fallback
    // for a path selected as a whole.
    mCollected.RemoveAll();
}

void CreateChangeConvertStrokeToFill(GOVisitorRegistration&) {
    Register(new GOVChangeConvertStrokeToFill());
}
