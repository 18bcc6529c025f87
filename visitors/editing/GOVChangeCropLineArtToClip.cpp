/*
 * Cuts the strokes and fills of paths to the region left by their clip paths, the page box and the
 * boxes of the forms around them. Sub paths are first gathered by ChangeSubPath; VisitPath then
 * asks BuildCropRegion for the region, intersects the outlines with it and queues the resulting
 * paths in mParts. That queue gets one list per open content, so the calls that enter and leave
 * contents must pair up. Originals lose the gathered sub paths unless copies are wanted, and those
 * left empty are deleted when the page content is left.
 */
#include "visitors/editing/GOVChangeCropLineArtToClip.h"

#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>
#include <utility>

namespace changecroplineart {

const int32_t kNameMessage = 475680;
const int32_t kClipMasksMessage = 475685;
const int32_t kFormsMessage = 475686;
// The box number is added to this message, so the names must follow one another in box order.
const int32_t kPageBoxNames = 473524;
const uint32_t kWorkflowFlags = 16384;
const int32_t kVersion = 2;
const int32_t kSubPathKind = 17;
const int32_t kFormContentKind = 7;
const int32_t kClipTextCategory = 15;
const GBuffer kUseClipKey("UseClip");
const GBuffer kUsePageBoxKey("UsePageBox");
const GBuffer kPageBoxKey("PageBox");
const GBuffer kUseFormsKey("UseForms");
const GBuffer kKnockoutKey("UseKnockoutGroup");
const GBuffer kCreateCopyKey("CreateCopy");
// Stroke by clip, fill by clip, removed, clipping text, stroke and fill by page box, by forms.
const int32_t kMessages[8] = {4311880, 4311881, 4311882, 4311883,
                              4311884, 4311885, 4311886, 4311887};
// These values index both kMessages and mRecords, so their order has to match the table above.
enum : int32_t {
    kStrokeClip = 0,
    kFillClip = 1,
    kRemoved = 2,
    kClipTextRecord = 3,
    kStrokeBox = 4,
    kFillBox = 5,
    kStrokeForms = 6,
    kFillForms = 7
};

// Replaces a number outside the known boxes by the media box before it is used for a name or a box
// lookup.
int32_t ValidPageBox(int32_t box) {
    return box >= GOPage::kMediaBox && box <= GOPage::kBleedBox ? box : GOPage::kMediaBox;
}

// Keeps an object on the context stack for the lifetime of the scope, so that it is popped on each
// way out. Copying is forbidden because two scopes would pop the same token.
struct ObjectScope {
    explicit ObjectScope(GOObject* object) : mToken(GOContextStack::PushObject(object, 0)) {}
    ~ObjectScope() { GOContextStack::Pop(mToken); }
    ObjectScope(const ObjectScope&) = delete;
    ObjectScope& operator=(const ObjectScope&) = delete;
    GOContextStack::Token mToken;
};

// The rectangle mapped by the matrix as a closed polygon under the default state.
GAutoPtr<GpgCompound> RectangleShape(const GRectBase<double>& rect, const GMatrix& matrix) {
    // The corners run around the rectangle, so joining them in order gives an outline that does
    // not cross itself.
    GPointBase<double> corners[4] = {{rect.mX0, rect.mY0},
                                     {rect.mX1, rect.mY0},
                                     {rect.mX1, rect.mY1},
                                     {rect.mX0, rect.mY1}};
    GOPathSegments segments;
    for (int32_t i = 0; i < 4; ++i) {
        GPointBase<double> point = corners[i];
        // Each corner is mapped by itself, so a rotating matrix gives a tilted four-sided shape
        // and not its larger bounding box.
        point.Transform(matrix);
        if (i == 0)
            segments.MoveTo(point);
        else
            segments.LineTo(point);
    }
    segments.ClosePath();
    const GOGraphicsState* defaults = GOGraphicsState::Default();
    GOGraphicsState state = defaults != nullptr ? *defaults : GOGraphicsState();
    // The corners are already mapped; the identity matrix keeps the state from moving them a
    // second time.
    state.SetMatrixState(new GOMatrixState(GMatrix()));
    return GpgCompound::CreateFromSegments(segments, state);
}

// Every clip path of the clip; false when a clip text or another clipping object is met.
bool CollectClipPaths(GOClippingObject* clip, std::vector<GOClipPath*>& out) {
    if (auto* path = dynamic_cast<GOClipPath*>(clip)) {
        out.push_back(path);
        return true;
    }
    if (auto* group = dynamic_cast<GOClippingGroup*>(clip)) {
        const GOClippingGroup::NestingScope scope;
        // When a member fails, out may already hold the paths met before it, so the caller must
        // not use it after false.
        for (int32_t i = 0; i < group->GetMemberCount(); ++i)
            if (!CollectClipPaths(group->GetMember(i), out))
                return false;
        return true;
    }
    // A null clip also ends here, because both casts give null for it.
    return false;
}

// Maps the current content's coordinates into the page's user space.
GMatrix ContentToUser() {
    // The answer depends on the moment of the call: BuildCropRegion gets the matrix of the path's
    // content, EnterFormContent the one in force when the form is entered.
    return GOContextStack::TopContentMatrix();
}

} // namespace changecroplineart

uint32_t GOVChangeCropLineArtToClip::FormKey::Hash() const {
    // Widened to 64 bits first, so that the shift by 32 is also defined where pointers have 32
    // bits; the upper half is then 0 and the hash is the address itself.
    const uint64_t address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(content));
    return static_cast<uint32_t>(address >> 32) ^ static_cast<uint32_t>(address);
}

GOVChangeCropLineArtToClip::GOVChangeCropLineArtToClip() : mFormMatrices(5) {
    // Sub paths are handled in ChangeSubPath, form contents in EnterFormContent and
    // LeaveFormContent.
    mStrategy.AddKinds(GOObjectKindSet(changecroplineart::kSubPathKind) |
                       GOObjectKindSet(changecroplineart::kFormContentKind));
    SetID(kVisitorID);
    SetFlags(changecroplineart::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeCropLineArtToClip::GOVChangeCropLineArtToClip(bool useClip, bool usePageBox,
                                                       int32_t pageBox, bool useForms,
                                                       bool useKnockoutGroup, bool createCopy)
    : GOVChangeCropLineArtToClip() {
    mUseClip = useClip;
    mUsePageBox = usePageBox;
    mPageBox = pageBox;
    mUseForms = useForms;
    mUseKnockoutGroup = useKnockoutGroup;
    mCreateCopy = createCopy;
    // The constructor delegated to has already declared the settings with the default values, so
    // they are set here and not declared again.
    PublishValues();
}

// Copies the settings and the record configurations. Queued parts, open forms, form matrices,
// gathered sub paths and emptied paths belong to one run, so a clone starts without them.
GOVChangeCropLineArtToClip::GOVChangeCropLineArtToClip(const GOVChangeCropLineArtToClip& other)
    : GOVDefaultChange(other),
      mUseClip(other.mUseClip),
      mUsePageBox(other.mUsePageBox),
      mPageBox(other.mPageBox),
      mUseForms(other.mUseForms),
      mUseKnockoutGroup(other.mUseKnockoutGroup),
      mCreateCopy(other.mCreateCopy),
      mFormMatrices(5) {
    for (int32_t i = 0; i < 8; ++i)
        mRecords[i] = other.mRecords[i];
}

GOVChangeCropLineArtToClip::~GOVChangeCropLineArtToClip() = default;

GOVisitorBase* GOVChangeCropLineArtToClip::Clone() const {
    return new GOVChangeCropLineArtToClip(*this);
}

void GOVChangeCropLineArtToClip::GetName(GString& out) const {
    LookupLocalizedString(changecroplineart::kNameMessage, out);
}

void GOVChangeCropLineArtToClip::GetDescription(GString& out) const {
    std::vector<GString> parts;
    GString part;
    if (mUseClip) {
        LookupLocalizedString(changecroplineart::kClipMasksMessage, part);
        parts.push_back(part);
    }
    if (mUsePageBox) {
        LookupLocalizedString(
            changecroplineart::kPageBoxNames + changecroplineart::ValidPageBox(mPageBox), part);
        parts.push_back(part);
    }
    if (mUseForms) {
        LookupLocalizedString(changecroplineart::kFormsMessage, part);
        parts.push_back(part);
    }
    LookupLocalizedString(changecroplineart::kNameMessage, out);
    // Three sources read as " to A, B and C", two as " to A and B"; with none, the name stands
    // alone.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i == 0)
            out += GString(" to ");
        else if (i + 1 == parts.size())
            out += GString(" and ");
        else
            out += GString(", ");
        out += parts[i];
    }
}

int32_t GOVChangeCropLineArtToClip::GetVersion() const {
    return changecroplineart::kVersion;
}

bool GOVChangeCropLineArtToClip::Validate(GString& why) const {
    // At least one source has to be on, since otherwise BuildCropRegion has no shape to cut with.
    if (mUseClip || mUsePageBox || mUseForms)
        return true;
    why = GString("Line %1: No crop option selected");
    return false;
}

void GOVChangeCropLineArtToClip::WriteSettings(const GOTaggedRecord& record) const {
    // The table is {1} or, with copies on, {1, 2}. The copy flag is written just in the second
    // case, so its last entry decides below.
    GTable<int32_t> versions{1};
    if (mCreateCopy)
        versions.Append(2);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
    record.WriteBool(kUseClipTag, mUseClip);
    record.WriteBool(kUsePageBoxTag, mUsePageBox);
    record.WriteLong(kPageBoxTag, mPageBox);
    record.WriteBool(kUseFormsTag, mUseForms);
    record.WriteBool(kKnockoutTag, mUseKnockoutGroup);
    if (versions[versions.GetCount() - 1] > 1)
        record.WriteBool(kCreateCopyTag, mCreateCopy);
}

bool GOVChangeCropLineArtToClip::ReadSettings(const GOTaggedRecord& record) {
    // Starting values for tags the record lacks, so that nothing from before the read remains. A
    // version other than 1 or 2 leaves exactly these.
    mUseClip = true;
    mUsePageBox = true;
    mPageBox = 1;
    mUseForms = true;
    mUseKnockoutGroup = true;
    mCreateCopy = false;
    const int32_t version = ReadVersions(record);
    // A version 1 record carries no copy flag, and the false set above stands.
    if (version == 2)
        record.ReadBool(kCreateCopyTag, mCreateCopy);
    if (version == 1 || version == 2) {
        record.ReadBool(kUseClipTag, mUseClip);
        record.ReadBool(kUsePageBoxTag, mUsePageBox);
        record.ReadLong(kPageBoxTag, mPageBox);
        record.ReadBool(kUseFormsTag, mUseForms);
        record.ReadBool(kKnockoutTag, mUseKnockoutGroup);
    }
    PublishValues();
    return true;
}

void GOVChangeCropLineArtToClip::PublishDefaults() {
    using changecroplineart::kUseClipKey;
    const auto flag = [](bool on) {
        return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(on));
    };
    DeclareSetting(kUseClipKey, flag(mUseClip));
    DeclareSetting(changecroplineart::kUsePageBoxKey, flag(mUsePageBox));
    // The box is published as a GOPage::PageBoxType and not as an integer; PublishValues and
    // LoadSettings have to use the same type.
    DeclareSetting(changecroplineart::kPageBoxKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GOPage::PageBoxType>(
                       GOPage::PageBoxType(mPageBox))));
    DeclareSetting(changecroplineart::kUseFormsKey, flag(mUseForms));
    DeclareSetting(changecroplineart::kKnockoutKey, flag(mUseKnockoutGroup));
    DeclareSetting(changecroplineart::kCreateCopyKey, flag(mCreateCopy));
}

void GOVChangeCropLineArtToClip::PublishValues() {
    const auto flag = [](bool on) {
        return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(on));
    };
    SetSetting(changecroplineart::kUseClipKey, flag(mUseClip));
    SetSetting(changecroplineart::kUsePageBoxKey, flag(mUsePageBox));
    SetSetting(changecroplineart::kPageBoxKey,
               GSharedObject<GValueImp>(
                   new GConcreteValueImp<GOPage::PageBoxType>(GOPage::PageBoxType(mPageBox))));
    SetSetting(changecroplineart::kUseFormsKey, flag(mUseForms));
    SetSetting(changecroplineart::kKnockoutKey, flag(mUseKnockoutGroup));
    SetSetting(changecroplineart::kCreateCopyKey, flag(mCreateCopy));
}

void GOVChangeCropLineArtToClip::LoadSettings() {
    // A member keeps its value when its setting does not yield a bool.
    const auto load = [this](const GBuffer& key, bool& out) {
        if (const bool* on = GetValueAs<bool>(GetSetting(key).Get()))
            out = *on;
    };
    load(changecroplineart::kUseClipKey, mUseClip);
    load(changecroplineart::kUsePageBoxKey, mUsePageBox);
    load(changecroplineart::kUseFormsKey, mUseForms);
    load(changecroplineart::kKnockoutKey, mUseKnockoutGroup);
    load(changecroplineart::kCreateCopyKey, mCreateCopy);
    if (const GOPage::PageBoxType* box =
            GetValueAs<GOPage::PageBoxType>(GetSetting(changecroplineart::kPageBoxKey).Get()))
        mPageBox = *box;
}

// Builds one record per outcome. The record for clipping text follows the report mode and has its
// own category, while the other seven follow the severity.
void GOVChangeCropLineArtToClip::ConfigurationCreated() {
    for (int32_t i = 0; i < 8; ++i) {
        mRecords[i] = i == changecroplineart::kClipTextRecord
                          ? CreateRecordConfiguration(GetReportMode(),
                                                      changecroplineart::kClipTextCategory)
                          : CreateDefaultRecordConfiguration(GetSeverity());
        SetRecordMessage(mRecords[i], changecroplineart::kMessages[i]);
    }
    // These two outcomes depend on the page box, so they alone log its name.
    for (int32_t i : {changecroplineart::kStrokeBox, changecroplineart::kFillBox})
        LogStringIDInRecord(mRecords[i], GName("PageBox"),
                            changecroplineart::kPageBoxNames +
                                changecroplineart::ValidPageBox(mPageBox));
}

void GOVChangeCropLineArtToClip::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    ExpandIntoMarkingAdded(runList);
}

// Drops what belongs to a run, much of it pointers to objects of the document, and keeps the
// settings and records.
void GOVChangeCropLineArtToClip::ResetRunState() {
    GOVDefaultChange::ResetRunState();
    mParts.Clear();
    mForms.clear();
    mFormMatrices.RemoveAll();
    mCollected.RemoveAll();
    mEmptied.clear();
}

void GOVChangeCropLineArtToClip::EnterPageContent(GOPageContent* pageContent) {
    GOVDefaultChange::EnterPageContent(pageContent);
    // Paths queued from here on go into the new list until the matching PopList in
    // LeavePageContent.
    mParts.PushList();
}

void GOVChangeCropLineArtToClip::EnterContent(GOContent* content) {
    GOVDefaultChange::EnterContent(content);
    mParts.PushList();
}

void GOVChangeCropLineArtToClip::EnterFormContent(GOFormContent* formContent) {
    mForms.push_back(formContent);
    // Stored now because paths are cropped later, when the matrix of a form nested deeper may be
    // on top of the stack.
    mFormMatrices.Set(FormKey{formContent}, changecroplineart::ContentToUser());
    GOVDefaultChange::EnterFormContent(formContent);
    mParts.PushList();
}

void GOVChangeCropLineArtToClip::LeaveContent(GOContent* content) {
    // The list is closed before the base class leaves the content, the reverse of the order on
    // entry.
    mParts.PopList();
    GOVDefaultChange::LeaveContent(content);
}

void GOVChangeCropLineArtToClip::LeaveFormContent(GOFormContent* formContent) {
    if (!mForms.empty())
        mForms.pop_back();
    mParts.PopList();
    GOVDefaultChange::LeaveFormContent(formContent);
}

void GOVChangeCropLineArtToClip::LeavePageContent(GOPageContent* pageContent) {
    mParts.PopList();
    GOVDefaultChange::LeavePageContent(pageContent);
    // Emptied paths wait until the page content has been left, so none is taken out of a content
    // that is still being walked. A path without an owner is skipped.
    for (GOContentObject* path : mEmptied)
        if (GOContent* owner = path->GetOwnerContent())
            owner->Delete(path);
    mEmptied.clear();
    // The keys are addresses, so an old entry could match a later form content placed at the same
    // address.
    mFormMatrices.RemoveAll();
}

// Gathers the sub path and reports no change; the cut happens in VisitPath, which needs the sub
// paths of one path together.
int32_t GOVChangeCropLineArtToClip::ChangeSubPath(GOSubPath* subPath) {
    mCollected.Append(subPath);
    return 0;
}

// Builds one shape per source in the coordinates of the current content and intersects them. The
// flags tell VisitPath which sources took part, whether nothing is left, and whether a clipping
// text stood in the way.
GAutoPtr<GpgCompound> GOVChangeCropLineArtToClip::BuildCropRegion(GOPath& path,
                                                                   int32_t& flags) const {
    flags = 0;
    std::vector<GAutoPtr<GpgCompound>> shapes;
    if (mUseClip) {
        if (GOClippingObject* clip = path.GetClipState()) {
            std::vector<GOClipPath*> clips;
            // A clip that is not made of paths alone adds no shape at all, but the page box and
            // the forms can still crop the path.
            if (!changecroplineart::CollectClipPaths(clip, clips)) {
                flags |= kClipText;
            } else {
                for (GOClipPath* clipPath : clips) {
                    const GOGraphicsState* defaults = GOGraphicsState::Default();
                    GOGraphicsState state = defaults != nullptr ? *defaults : GOGraphicsState();
                    clipPath->FillGraphicsState(state);
                    GAutoPtr<GpgCompound> shape =
                        GpgCompound::CreateFromPathGeometry(*clipPath, state);
                    if (!shape.Get())
                        continue;
                    // Works the clip path's matrix into its shape, so that it can be intersected
                    // with the rectangles below, which are built under an identity matrix.
                    shape->ApplyMatrix();
                    shapes.push_back(std::move(shape));
                }
                if (!clips.empty())
                    flags |= kFromClip;
            }
        }
    }
    const GMatrix toUser = changecroplineart::ContentToUser();
    GMatrix fromUser;
    // Page and form boxes are known in user space; this inverse brings them to the path's content.
    toUser.Inverted(fromUser);
    if (mUsePageBox) {
        if (const GOPage* page = GOContextStack::TopPage()) {
            GRectBase<double> box;
            path.GetBBox(box, 1);
            const GRectBase<double> pageBox =
                page->GetBox(changecroplineart::ValidPageBox(mPageBox), false, 0);
            // The page box counts just when the path reaches beyond it. With a box from 0 to 595,
            // a path from 100 to 600 is cut and one from 100 to 500 is not.
            if (box.mX0 < pageBox.mX0 || box.mY0 < pageBox.mY0 || box.mX1 > pageBox.mX1 ||
                box.mY1 > pageBox.mY1) {
                shapes.push_back(changecroplineart::RectangleShape(pageBox, fromUser));
                flags |= kFromPageBox;
            }
        }
    }
    if (mUseForms) {
        // Forms nested in one another each add their box. Unlike with the page box, there is no
        // test whether the path reaches beyond it.
        for (GOFormContent* formContent : mForms) {
            const GMatrix* recorded = mFormMatrices.Find(FormKey{formContent});
            GOForm* form = formContent->GetForm();
            if (recorded == nullptr || form == nullptr)
                continue;
            GRectBase<double> bbox;
            form->GetFormBBox(bbox);
            // The box goes from the form to user space by the recorded matrix and from there into
            // the current content by the inverse, so it also fits when the path lies in a form
            // further in.
            GMatrix matrix = *recorded;
            matrix.Concat(fromUser);
            shapes.push_back(changecroplineart::RectangleShape(bbox, matrix));
            flags |= kFromForms;
        }
    }
    if (shapes.empty())
        return GAutoPtr<GpgCompound>();
    GAutoPtr<GpgCompound> region = std::move(shapes[0]);
    // Stops as soon as an intersection yields no shape; the test below counts that as empty as
    // well.
    for (size_t i = 1; i < shapes.size() && region.Get(); ++i)
        region = GpgCompound::Intersect(*region, *shapes[i]);
    if (!region.Get() || region->IsEmpty())
        flags |= kEmpty;
    return region;
}

void GOVChangeCropLineArtToClip::ReportOnPath(GrRecordConfiguration* configuration,
                                              GOPath& path) {
    // AddInstance is not given the path, so the path has to be on the context stack during the
    // call.
    const changecroplineart::ObjectScope scope(&path);
    AddInstance(configuration);
}

void GOVChangeCropLineArtToClip::VisitPath(GOPath* path) {
    if (path == nullptr)
        return;
    // When no sub path was gathered but the path as a whole is selected, it is treated as if each
    // of its sub paths had been.
    if (mCollected.GetCount() == 0 && path->IsSelected())
        for (int32_t i = 0; i < path->GetSubPathCount(); ++i)
            mCollected.Append(path->GetSubPath(i));
    if (mCollected.GetCount() == 0)
        return;
    int32_t flags = 0;
    GAutoPtr<GpgCompound> region = BuildCropRegion(*path, flags);
    using namespace changecroplineart;
    if (flags & (kFromClip | kFromPageBox | kFromForms)) {
        // An empty region means that nothing of the sub paths can show, so the cutting is skipped
        // and the path is reported as removed.
        bool removed = (flags & kEmpty) != 0;
        if (!removed) {
            GAutoPtr<GpgCompound> strokePart;
            GAutoPtr<GpgCompound> fillPart;
            if (path->IsStroked()) {
                // The stroke is cut as the area it covers and not as a line, so its ends follow
                // the edge of the region and the line width is not applied beyond it.
                GAutoPtr<GpgCompound> outline = GOVLineArtParts::StrokeShape(*path, mCollected);
                if (outline.Get())
                    strokePart = GpgCompound::Intersect(*outline, *region);
                // An empty result is turned into null, so the steps below need a single test for a
                // part with nothing left.
                if (strokePart.Get() && strokePart->IsEmpty())
                    strokePart.Reset();
            }
            if (path->IsFilled()) {
                GAutoPtr<GpgCompound> fill = GOVLineArtParts::FillShape(*path, mCollected);
                if (fill.Get())
                    fillPart = GpgCompound::Intersect(*fill, *region);
                if (fillPart.Get() && fillPart->IsEmpty())
                    fillPart.Reset();
            }
            GOGraphicsState state;
            path->FillGraphicsState(state);
            const bool needsGroup = GOVLineArtParts::NeedsGroupForSeparation(state);
            // The state calls for a group but none is wanted, so the stroke's area is taken out of
            // the fill and the two parts no longer overlap. The fill comes first and the stroke in
            // front of it; a stroke that covers the whole fill leaves no fill part.
            if (strokePart.Get() && fillPart.Get() && !mUseKnockoutGroup && needsGroup) {
                GTable<GpgCompound*> operands;
                operands.Append(fillPart.Get());
                operands.Append(strokePart.Get());
                fillPart = GpgCompound::MinusFront(operands);
                if (fillPart.Get() && fillPart->IsEmpty())
                    fillPart.Reset();
            }
            // The region already contains the clip in this case, so the new paths can do without
            // it. If the clip took no part, as with a clipping text, they keep it.
            const bool dropClip = (flags & kFromClip) != 0;
            std::unique_ptr<GOPath> strokePath =
                strokePart.Get() ? GOVLineArtParts::MakePartPath(*path, *strokePart, true, dropClip)
                                 : nullptr;
            std::unique_ptr<GOPath> fillPath =
                fillPart.Get() ? GOVLineArtParts::MakePartPath(*path, *fillPart, false, dropClip)
                               : nullptr;
            // The three tables run in parallel: index i names a source and the records for its
            // fill and its stroke.
            const int32_t uses[3] = {kFromClip, kFromPageBox, kFromForms};
            const int32_t fillRecords[3] = {kFillClip, kFillBox, kFillForms};
            const int32_t strokeRecords[3] = {kStrokeClip, kStrokeBox, kStrokeForms};
            // A path cut by several sources is reported once for each. Clip and forms with both
            // parts left give fill by clip, fill by forms, stroke by clip and stroke by forms, in
            // this order.
            for (int32_t i = 0; i < 3; ++i) {
                if (!(flags & uses[i]))
                    continue;
                if (fillPath)
                    ReportOnPath(mRecords[fillRecords[i]], *fillPath);
            }
            for (int32_t i = 0; i < 3; ++i) {
                if (!(flags & uses[i]))
                    continue;
                if (strokePath)
                    ReportOnPath(mRecords[strokeRecords[i]], *strokePath);
            }
            // Has to be worked out before the parts are moved into the queue, because the moved
            // pointers are null afterwards and would always read as removed.
            removed = !strokePath && !fillPath;
            mParts.QueueParts(*path, std::move(fillPath), std::move(strokePath),
                              mUseKnockoutGroup && needsGroup);
        }
        if (removed) {
            SetCustomObjectID(true);
            // Reported on the original, and before its sub paths are deleted below, since there is
            // no new path to report on.
            ReportOnPath(mRecords[kRemoved], *path);
            SetCustomObjectID(false);
        }
        if (!mCreateCopy) {
            // Just the gathered sub paths go; the others stay in the path. A path without any left
            // is noted for LeavePageContent to delete.
            GOVLineArtParts::DeleteSubPaths(*path, mCollected);
            if (path->GetSubPathCount() == 0)
                mEmptied.push_back(path);
        }
    } else if (mCreateCopy) {
        // No source took part, so there is nothing to cut; with copies wanted, an uncut clone of
        // the gathered sub paths is queued so that these are copied too.
        mParts.Queue(*path, GOVLineArtParts::CloneWithSubPaths(*path, mCollected));
    }
    // Independent of the branches above: a path with a clipping text can be cut by the page box
    // and still get this record.
    if (flags & kClipText)
        ReportOnPath(mRecords[kClipTextRecord], *path);
    // The next path must start empty, or it would be cut with these sub paths and the test for a
    // selected path would not apply.
    mCollected.RemoveAll();
}

void CreateChangeCropLineArtToClip(GOVisitorRegistration&) {
    Register(new GOVChangeCropLineArtToClip());
}
