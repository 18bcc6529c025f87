/*
 * Copies the selected objects of a page into a named clipboard of the run, and can cut them by
 * adding a removal to the run list. SetRunContext must first obtain an entry, whose number mID is
 * needed to store anything, and VisitDocument must supply the clone strategy. Objects and single
 * subpaths are then cloned as they are visited and passed through AddCopy, which puts them into
 * the copy of the enclosing form or into mCollected. LeavePage hands mCollected to the clipboard.
 * The entry is given back when the context changes or the visitor is destroyed.
 */
#include "visitors/marks/GOVChangeCopyToNamedClipboard.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOGroupIdMap.h"
#include "model/content/GONamedClipboard.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVRunContext.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVSelectType.h"

#include <string>
#include <utility>

namespace {
namespace copytonamedclipboard {

const char* const kName = "Copy or cut objects to clipboard";
const char* const kCopyDescription = "Copy objects to clipboard %1";
const char* const kCutDescription = "Cut objects to clipboard %1";
// The name between percent signs matches the key that ConfigurationCreated fills with the
// clipboard name.
const char* const kCopiedText = "Copied objects to clipboard \"%ClipboardName%\"";
const char* const kCutText = "Cut objects to clipboard \"%ClipboardName%\"";
const char* const kTooManyText = "Line %1: Too many clipboards";
const char* const kEmptyNameText = "Line %1: Clipboard name is empty";
const char* const kNameTwiceText =
    "Line %1: Clipboard name is used more than once in this Action List";
const char kEnglish[] = "enUS";
const int32_t kModificationFlags = 4;
const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;
const int32_t kSoftMaskContentKind = 10;
const int32_t kAnnotationKind = 50;
const GBuffer kNameKey("ClipboardName");
const GBuffer kModeKey("CopyOrCut");

// Copies stay in the document and share its resources; each gets its own clip.
class ShallowCloneWithClip : public GOCloneStrategyShallow {
public:
    explicit ShallowCloneWithClip(const GADoc& doc) : GOCloneStrategyShallow(doc) {}
    GOClippingObject* CloneClipState(GOClippingObject* clipState) override {
        return clipState == nullptr ? nullptr : CloneClipStateDeeply(clipState);
    }
    // Returning the resource itself is what makes copies share fonts, images and the like with the
    // originals.
    GOResource* CloneResource(GOResource* resource) override { return KeepAsIs(resource); }
};

// Clones with the document's modified flag as it was before.
template <class Make>
auto Unmodified(GODocument* document, Make make) {
    // Without a document there is no flag to preserve, so the clone is simply made.
    if (document == nullptr)
        return make();
    const GADoc& doc = document->GetPDFDoc();
    doc.PushModifiedState();
    try {
        auto made = make();
        doc.PopModifiedState();
        return made;
    } catch (...) {
        // The state has to be popped on failure too, or the push would stay unbalanced for the
        // rest of the run.
        doc.PopModifiedState();
        throw;
    }
}

template <class T>
std::unique_ptr<T> CloneAs(const GOObject& object, GOCloneStrategy& strategy) {
    // Ownership moves to the typed pointer only once the cast has succeeded. A copy of another
    // type is destroyed on return and the caller gets null.
    std::unique_ptr<GOObject> copy = object.Clone(strategy);
    if (auto* typed = dynamic_cast<T*>(copy.get())) {
        copy.release();
        return std::unique_ptr<T>(typed);
    }
    return nullptr;
}

} // namespace copytonamedclipboard
} // namespace

namespace ctnc = copytonamedclipboard;

GOVChangeCopyToNamedClipboard::GOVChangeCopyToNamedClipboard()
    : mGroupIDs(std::make_unique<GOGroupIdMap>()) {
    SetID(kVisitorID);
    SetFlags(0);
    mStrategy.AddKinds(GOObjectKindSet(ctnc::kPageContentKind) |
                       GOObjectKindSet(ctnc::kFormContentKind) | GOObjectKindSet(GOSubPath::kKind));
    mStrategy.RemoveKinds(GOObjectKindSet(ctnc::kSoftMaskContentKind));
    PublishDefaults();
}

// The clipboard and mID are left out on purpose of ownership: two visitors with one number would
// both release it. A clone gets its own entry through SetRunContext, and its own group map.
GOVChangeCopyToNamedClipboard::GOVChangeCopyToNamedClipboard(
    const GOVChangeCopyToNamedClipboard& other)
    : GOVDefaultChange(other), mMode(other.mMode), mName(other.mName),
      mGroupIDs(std::make_unique<GOGroupIdMap>()) {}

GOVChangeCopyToNamedClipboard::~GOVChangeCopyToNamedClipboard() {
    ReleaseID();
}

// Zero means that no entry is held. Resetting mID makes a second call harmless, as when the
// destructor follows a change of context.
void GOVChangeCopyToNamedClipboard::ReleaseID() {
    if (mClipboard.Get() && mID != 0)
        mClipboard.Get()->Release(mID);
    mID = 0;
}

GOVisitorBase* GOVChangeCopyToNamedClipboard::Clone() const {
    return new GOVChangeCopyToNamedClipboard(*this);
}

int32_t GOVChangeCopyToNamedClipboard::GetVersion() const {
    return 1;
}

int32_t GOVChangeCopyToNamedClipboard::ModificationFlags() const {
    return ctnc::kModificationFlags;
}

void GOVChangeCopyToNamedClipboard::GetName(GString& out) const {
    out = GString(ctnc::kName);
}

void GOVChangeCopyToNamedClipboard::GetDescription(GString& out) const {
    out = GString(mMode == kCut ? ctnc::kCutDescription : ctnc::kCopyDescription);
    out.ReplaceArgs(mName);
}

bool GOVChangeCopyToNamedClipboard::Validate(GString& why) const {
    // Acquiring an entry yields 0 when none is to be had, hence the text. The same answer comes
    // when no run context has been set, since SetRunContext with null leaves mID at 0.
    if (mID == 0) {
        why = GString(ctnc::kTooManyText);
        return false;
    }
    if (GetVariableBindings().Find(GName("ClipboardName")) == nullptr && mName.IsEmpty()) {
        why = GString(ctnc::kEmptyNameText);
        return false;
    }
    if (mClipboard.Get()) {
        GTable<GString> names;
        mClipboard.Get()->GetNames(names);
        // The visitor's own entry is among the names, so one match is normal and two mean that
        // another action uses the name.
        int32_t same = 0;
        for (int32_t i = 0; i < names.GetCount(); ++i)
            if (names[i] == mName)
                ++same;
        if (same > 1) {
            why = GString(ctnc::kNameTwiceText);
            return false;
        }
    }
    return true;
}

// Works on a stack of selections and leaves it as found. From S, duplicating gives S, S; the type
// selection T is pushed and negated; And leaves S and S without T. The copy, and for a cut the
// removal, use that upper selection, so clipping objects and annotations are left out. Removing
// the top restores S. The removal must come after the copy, which needs the objects in place.
void GOVChangeCopyToNamedClipboard::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    runList.Append(new GOVSelectType(GOObjectKindSet(GOObjectKindSet::kAllClippingObjects) |
                                     GOObjectKindSet(ctnc::kAnnotationKind)));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kNot));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kAnd));
    runList.Append(Clone());
    if (mMode == kCut)
        runList.Append(new GOVDefaultRemove());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

void GOVChangeCopyToNamedClipboard::SetRunContext(GOVRunContext* context) {
    // Must come before the clipboard is dropped, because the old entry can only be released
    // through the clipboard it came from.
    ReleaseID();
    mClipboard = GSharedObject<GONamedClipboard>();
    if (context == nullptr)
        return;
    mClipboard = context->GetNamedClipboard();
    GONamedClipboard* clipboard = mClipboard.Get();
    if (mName.IsEmpty()) {
        mID = clipboard->AcquireUntitled();
        // The name given to the untitled entry is taken over, so that descriptions and Validate
        // see it.
        if (mID != 0)
            mName = clipboard->GetName(mID);
    } else {
        mID = clipboard->Acquire(mName);
        // With no entry to hold it the name is given up, and a later call with a context asks for
        // an untitled entry.
        if (mID == 0)
            mName = GString();
    }
}

// Renames the entry already held instead of acquiring a second one. It also has to run after a
// change of mode, because the custom object ID tells cut from copy.
void GOVChangeCopyToNamedClipboard::AfterNameChange() {
    if (mClipboard.Get() && mID != 0)
        mClipboard.Get()->SetName(mID, mName);
    SetCustomObjectID(mMode == kCut);
}

void GOVChangeCopyToNamedClipboard::WriteSettings(const GOTaggedRecord& record) const {
    // The name is stored as UTF-8 with its byte length, and ReadSettings decodes it the same way.
    const std::string name = GString::ToStdString(mName, GUtf8EncodingGet());
    record.WriteString(kNameTag, GBuffer(name.data(), int32_t(name.size())), false);
    record.WriteLong(kModeTag, mMode);
}

bool GOVChangeCopyToNamedClipboard::ReadSettings(const GOTaggedRecord& record) {
    GBuffer name;
    if (record.ReadString(kNameTag, name))
        mName = GString(name, GUtf8EncodingGet(), true);
    record.ReadLong(kModeTag, mMode);
    AfterNameChange();
    PublishValues();
    return true;
}

void GOVChangeCopyToNamedClipboard::PublishDefaults() {
    DeclareSetting(ctnc::kNameKey, GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mName)));
    DeclareSetting(ctnc::kModeKey, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mMode)));
}

void GOVChangeCopyToNamedClipboard::PublishValues() {
    SetSetting(ctnc::kNameKey, GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mName)));
    SetSetting(ctnc::kModeKey, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mMode)));
}

void GOVChangeCopyToNamedClipboard::LoadSettings() {
    if (const GString* name = GetValueAs<GString>(GetSetting(ctnc::kNameKey).Get()))
        mName = *name;
    if (const int32_t* mode = GetValueAs<int32_t>(GetSetting(ctnc::kModeKey).Get()))
        mMode = *mode;
    AfterNameChange();
}

void GOVChangeCopyToNamedClipboard::ConfigurationCreated() {
    GrRecordConfiguration* record = GetRecordConfiguration();
    SetRecordCustomText(record, GBuffer(ctnc::kEnglish),
                        GString(mMode == kCut ? ctnc::kCutText : ctnc::kCopiedText));
    const GName key("ClipboardName");
    if (record && IsRecordEnabled(record) && IsKeyEnabled(record, key))
        SetRecordConstant(record, key, new GrValueString(mName));
}

void GOVChangeCopyToNamedClipboard::VisitDocument(GODocument* document) {
    mDocument = document;
    // The strategy is bound to one document, so it is replaced here before the content is visited.
    if (document != nullptr)
        mCloneStrategy = std::make_unique<ctnc::ShallowCloneWithClip>(document->GetPDFDoc());
    GOVDefaultChange::VisitDocument(document);
}

void GOVChangeCopyToNamedClipboard::EnterForm(GOForm* form) {
    // A path still being assembled belongs to the level outside this form, so it is added before
    // the new entry goes on the stack.
    FlushPartialPath();
    if (form != nullptr && mCloneStrategy) {
        FormEntry entry;
        // Inside a selected form the outer copy already holds everything, so the entry has no copy
        // and serves to keep the stack in step with LeaveForm. A selected form is cloned whole.
        // Any other form gets a copy that is kept only if something selected is added to it.
        if (!mForms.empty() && mForms.back().insideSelected) {
            entry.insideSelected = true;
        } else if (form->IsSelected()) {
            entry.copy = ctnc::Unmodified(
                mDocument, [&] { return ctnc::CloneAs<GOForm>(*form, *mCloneStrategy); });
            entry.insideSelected = true;
            entry.hasContent = entry.copy != nullptr;
        } else {
            entry.copy = ctnc::Unmodified(
                mDocument, [&] { return BuildFormFromObjects(*form, *mCloneStrategy); });
        }
        mForms.push_back(std::move(entry));
    }
    GOVDefaultChange::EnterForm(form);
}

void GOVChangeCopyToNamedClipboard::LeaveForm(GOForm* form) {
    FlushPartialPath();
    if (form != nullptr && !mForms.empty()) {
        FormEntry entry = std::move(mForms.back());
        // Popped before AddCopy, so that the form's copy lands in the enclosing form or in
        // mCollected and not in itself. For a selected path in form B inside form A, neither
        // selected, the path goes into B's copy, that into A's, and A's into mCollected.
        mForms.pop_back();
        if (entry.hasContent && entry.copy)
            AddCopy(std::move(entry.copy));
    }
    GOVDefaultChange::LeaveForm(form);
}

void GOVChangeCopyToNamedClipboard::LeavePage(GOPage* page) {
    FlushPartialPath();
    mForms.clear();
    // Store is skipped when the page yielded nothing, so such a page does not touch what an
    // earlier one stored.
    if (!mCollected.empty() && mClipboard.Get() && mID != 0)
        mClipboard.Get()->Store(mCollected, mID);
    mCollected.clear();
    GOVDefaultChange::LeavePage(page);
}

int32_t GOVChangeCopyToNamedClipboard::ChangeSubPath(GOSubPath* subPath) {
    if (subPath == nullptr || !mCloneStrategy)
        return 0;
    auto* owner = dynamic_cast<GOPath*>(subPath->GetOwnerPath());
    // A selected path is copied whole as a content object; taking its subpaths here as well would
    // duplicate them.
    if (owner == nullptr || owner->IsSelected())
        return 0;
    std::unique_ptr<GOSubPath> piece = ctnc::Unmodified(
        mDocument, [&] { return ctnc::CloneAs<GOSubPath>(*subPath, *mCloneStrategy); });
    if (!piece)
        return 0;
    // Consecutive subpaths of one path are gathered in a single copy. If the first and third of
    // four subpaths arrive, the path is cloned once, emptied and given those two, so they keep the
    // attributes of their owner.
    if (owner != mPendingSource) {
        FlushPartialPath();
        mPendingPath = ctnc::Unmodified(
            mDocument, [&] { return ctnc::CloneAs<GOPath>(*owner, *mCloneStrategy); });
        // The flush has already cleared mPendingSource, so the next subpath of this owner tries
        // again.
        if (!mPendingPath)
            return 0;
        mPendingSource = owner;
        // Deleting from the end leaves the remaining indices valid until the path is empty.
        while (mPendingPath->GetSubPathCount() > 0)
            mPendingPath->DeleteSubPathAt(mPendingPath->GetSubPathCount() - 1);
    }
    mPendingPath->AddSubPath(piece.release());
    return 0;
}

int32_t GOVChangeCopyToNamedClipboard::ChangeContentObject(GOContentObject* contentObject) {
    FlushPartialPath();
    if (contentObject == nullptr || !mCloneStrategy)
        return 0;
    if (!mForms.empty() && mForms.back().insideSelected)
        return 0;
    std::unique_ptr<GOContentObject> copy = ctnc::Unmodified(
        mDocument, [&] { return ctnc::CloneAs<GOContentObject>(*contentObject, *mCloneStrategy); });
    if (copy)
        AddCopy(std::move(copy));
    // Zero is returned even after a copy was made; the report instance comes from AddCopy.
    return 0;
}

// Forgetting the source means that a later subpath of the same path starts a new copy. The move
// leaves mPendingPath empty, so repeated calls add nothing.
void GOVChangeCopyToNamedClipboard::FlushPartialPath() {
    mPendingSource = nullptr;
    if (mPendingPath)
        AddCopy(std::move(mPendingPath));
}

void GOVChangeCopyToNamedClipboard::AddCopy(std::unique_ptr<GOContentObject> object) {
    if (!object)
        return;
    if (!mForms.empty()) {
        FormEntry& top = mForms.back();
        // An entry without a copy lies inside a selected form, and the object is dropped because
        // the outer copy has it.
        if (top.copy) {
            if (GOContent* content = top.copy->GetContent()) {
                content->Append(std::move(object));
                top.hasContent = true;
            }
        }
        return;
    }
    // Reached only at the outermost level, so a form with five selected paths gives one collected
    // object and one report instance.
    object->RenewGroupIDs(*mGroupIDs);
    mCollected.push_back(std::move(object));
    AddOwnInstance();
}

void CreateChangeCopyToNamedClipboard(GOVisitorRegistration&) {
    Register(new GOVChangeCopyToNamedClipboard());
}
