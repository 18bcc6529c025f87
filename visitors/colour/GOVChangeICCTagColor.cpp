/*
 * Swaps colour spaces in a document for one chosen ICC space: untagged spaces of the chosen kind,
 * and on request ICCBased spaces that match it. The choice lives in mChosen and arrives through
 * SetProfile, ReadSettings or LoadSettings. VisitDocument clones it into the visited document as
 * mWorking, and ChangeColorSpaceResource replaces nothing while mWorking is null. The replacement
 * goes through the processing strategy, and the callbacks for shadings, images, text and paths
 * then ask that strategy whether to report a change. Whatever changes mChosen must also drop
 * mWorking, and whatever changes mState must call ApplyState.
 */
#include "visitors/colour/GOVChangeICCTagColor.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/GOObjectRepository.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOICCSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/colour/GOICCSpaceValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>
#include <vector>

namespace {

const int32_t kICCTagName = 400420;
const int32_t kICCTagDescription = 400421;
const int32_t kICCTagNone = 472450;
const int32_t kICCTagNoProfile = 410624;
const int32_t kICCTagMessage = 4308114;
const uint32_t kICCTagFlags = 4096;
const int32_t kICCTagModifies = 4;
const int32_t kICCTagColorSpaceKind = 32;
// Extent of the path that carries the chosen space into the repository. ReadSettings looks only at
// the path's fill colour, so the size holds no setting.
const GRectBase<double> kICCTagSquare(0, 0, 100, 100);

// The colour kind of a ColorSpace code; 0 (any) for other codes.
int32_t ICCTagKindOfCode(int32_t code) {
    switch (code) {
    case GOVChangeICCTagColor::kGray:
        return GCICCProfile::kKindGray;
    case GOVChangeICCTagColor::kRGB:
        return GCICCProfile::kKindRGB;
    case GOVChangeICCTagColor::kCMYK:
        return GCICCProfile::kKindCMYK;
    case GOVChangeICCTagColor::kLab:
        return GCICCProfile::kKindLab;
    default:
        return 0;
    }
}

// The engine kind (10 to 13) whose untagged spaces the code replaces; 0 for none.
int32_t ICCTagEngineKindOfCode(int32_t code) {
    switch (code) {
    case GOVChangeICCTagColor::kGray:
        return 10;
    case GOVChangeICCTagColor::kRGB:
        return 11;
    case GOVChangeICCTagColor::kCMYK:
        return 12;
    case GOVChangeICCTagColor::kLab:
        return 13;
    default:
        return 0;
    }
}

// The T deduced here has to be the T that LoadSettings asks GetValueAs for: Space, int32_t,
// GString or bool. Changing a member's type means changing the read there too.
template <class T>
GSharedObject<GValueImp> ICCTagValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// The type of the alternate an ICCBased space's stream names; -1 when it cannot be read.
int32_t ICCTagAlternateType(GOColorSpaceResource& space) {
    // A space without an alternate and one whose alternate throws both give -1, so the exception
    // never reaches the traversal.
    try {
        GOColorSpaceResource* alternate = space.GetICCAlternate();
        return alternate != nullptr ? int32_t(alternate->GetType()) : -1;
    } catch (const GException&) {
        return -1;
    }
}

// Component count of a space, or -1 when it is not a GOUniformColorSpace or the count cannot be
// read. Replaces treats a negative count as no match.
int32_t ICCTagComponents(GOColorSpaceResource& space) {
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(&space);
    if (uniform == nullptr)
        return -1;
    try {
        return uniform->GetComponentCount();
    } catch (const GException&) {
        return -1;
    }
}

} // namespace

// Starts with no chosen space, so Validate fails until a profile or stored settings supply one.
// The members are set before PublishDefaults and ApplyState, which read them.
GOVChangeICCTagColor::GOVChangeICCTagColor(bool replaceAlreadyTagged, int32_t state)
    : mColorSpace(kGray), mReplaceTagged(replaceAlreadyTagged), mState(state) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(kICCTagColorSpaceKind));
    SetID(kVisitorID);
    PublishDefaults();
    ApplyState();
    SetFlags(kICCTagFlags);
}

// mWorking is not copied: it is a clone made for one document, and the copy gets its own in
// VisitDocument.
GOVChangeICCTagColor::GOVChangeICCTagColor(const GOVChangeICCTagColor& other)
    : GOVDefaultChange(other),
      mChosen(other.mChosen),
      mColorSpace(other.mColorSpace),
      mICCName(other.mICCName),
      mReplaceTagged(other.mReplaceTagged),
      mState(other.mState) {}

GOVChangeICCTagColor::~GOVChangeICCTagColor() = default;

// Carries mState over to the strategy. kFillOnly offers fill spaces and no stroke spaces,
// kStrokeOnly the reverse, kNeither none; kFillAndStroke passes both tests and offers both.
void GOVChangeICCTagColor::ApplyState() {
    mStrategy.SetOfferFillColorSpaces(mState != kNeither && mState != kStrokeOnly);
    mStrategy.SetOfferStrokeColorSpaces(mState != kNeither && mState != kFillOnly);
}

void GOVChangeICCTagColor::SetProfile(const GSharedObject<GCICCProfile>& profile, int32_t code) {
    // An unusable profile leaves the earlier choice, code and name untouched.
    if (profile.IsNull() || !profile->IsValid() || !profile->HasColorKind())
        return;
    GAArray array;
    MakeICCSpaceFromProfile(array, profile, ICCTagKindOfCode(code));
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // Cleared first, so that a failed build, or a resource that is not a GOICCSpace, leaves no
    // choice rather than the previous profile's space under the new name. Validate then reports
    // the missing profile.
    mChosen = Space();
    if (array.IsValid() && !array.IsNull() && factory != nullptr)
        mChosen = Space(dynamic_cast<GOICCSpace*>(factory->GetColorSpaceResource(array, false)));
    // The clone was made from the former choice and must not outlive it.
    mWorking = GSharedObject<GOColorSpaceResource>();
    mColorSpace = code;
    mICCName = GString();
    profile->GetDescription(mICCName);
    PublishValues();
}

// Derives the code from the profile's colour kind, for example kKindCMYK gives kCMYK. Another kind
// keeps the current code. The code is held in a local, so a profile that SetProfile rejects does
// not alter mColorSpace.
void GOVChangeICCTagColor::SetProfileForKind(const GSharedObject<GCICCProfile>& profile,
                                             int32_t kind) {
    int32_t code = mColorSpace;
    switch (kind) {
    case GCICCProfile::kKindGray:
        code = kGray;
        break;
    case GCICCProfile::kKindRGB:
        code = kRGB;
        break;
    case GCICCProfile::kKindCMYK:
        code = kCMYK;
        break;
    case GCICCProfile::kKindLab:
        code = kLab;
        break;
    default:
        break;
    }
    SetProfile(profile, code);
}

// Picks the lowest version that can hold the current settings. Fill and stroke without replacing
// tagged spaces gives 1, which stores neither option; with replacing it gives 2, which adds the
// flag; any other state gives 3, which stores flag and state. WriteSettings and ReadSettings
// branch on these same numbers.
int32_t GOVChangeICCTagColor::StoredVersion() const {
    if (mState != kFillAndStroke)
        return 3;
    return mReplaceTagged ? 2 : 1;
}

GOVisitorBase* GOVChangeICCTagColor::Clone() const {
    return new GOVChangeICCTagColor(*this);
}

int32_t GOVChangeICCTagColor::GetVersion() const {
    return 3;
}

int32_t GOVChangeICCTagColor::ModificationFlags() const {
    return kICCTagModifies;
}

bool GOVChangeICCTagColor::Validate(GString& why) const {
    if (!mChosen.IsNull())
        return true;
    LookupLocalizedString(kICCTagNoProfile, why);
    return false;
}

void GOVChangeICCTagColor::GetName(GString& out) const {
    LookupLocalizedString(kICCTagName, out);
}

void GOVChangeICCTagColor::GetDescription(GString& out) const {
    GString description;
    if (!mChosen.IsNull())
        GetICCSpaceDescription(*mChosen, description);
    // Covers both no choice and a chosen space that yields no description, so the argument put
    // into the text is not left blank by either.
    if (description.IsEmpty())
        LookupLocalizedString(kICCTagNone, description);
    LookupLocalizedString(kICCTagDescription, out);
    out.ReplaceArgs(description);
}

void GOVChangeICCTagColor::WriteSettings(const GOTaggedRecord& record) const {
    if (!mChosen.IsNull()) {
        record.WriteLong(kColorSpaceTag, mColorSpace);
        record.WriteText(kNameTag, mICCName);
        GOObjectRepository* repository = record.GetRepository();
        GBuffer entry;
        // A record that already names an entry keeps that name, so saving again stores under the
        // same key. Otherwise a name is built from the visitor's ID, made unique in the
        // repository, and written to the record, where ReadSettings looks it up.
        if (!record.ReadString(GOVisitorIdentity::kMaxID, entry) || entry.Length() == 0) {
            entry = GBuffer(int(GetID()));
            if (repository != nullptr)
                repository->MakeUniqueName(entry);
            record.WriteString(GOVisitorIdentity::kMaxID, entry, true);
        }
        if (repository != nullptr) {
            // The space is stored as the fill colour of a small path, since the repository takes
            // content objects. ReadSettings casts the first loaded object back to GOPath and takes
            // the space from its fill colour.
            GOPath carrier;
            auto square = std::make_unique<GOSubPath>();
            square->SetRect(kICCTagSquare);
            // release() hands the subpath over to the carrier.
            carrier.AddSubPath(square.release());
            carrier.SetPaintStroke(false);
            carrier.SetPaintFill(2);
            carrier.SetFillColor(GOColorSpec(mChosen.Get()));
            repository->StoreObject(entry, carrier);
        }
    }
    const int32_t version = StoredVersion();
    if (version >= 2)
        record.WriteBool(kReplaceTag, mReplaceTagged);
    if (version == 3)
        record.WriteLong(kStateTag, mState);
    // Written even when no space is chosen, because ReadSettings needs the version to know which
    // options follow.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVChangeICCTagColor::ReadSettings(const GOTaggedRecord& record) {
    int32_t code = 0;
    record.ReadLong(kColorSpaceTag, code);
    mColorSpace = code;
    GString name;
    record.ReadText(kNameTag, name);
    mICCName = name;
    // Versions 1 and 2 store no state and stand for fill and stroke, so the default is set before
    // the version is looked at.
    mState = kFillAndStroke;
    bool found = false;
    GBuffer entry;
    if (record.Has(GOVisitorIdentity::kMaxID) && record.ReadString(GOVisitorIdentity::kMaxID, entry) &&
        record.GetRepository() != nullptr) {
        std::vector<std::unique_ptr<GOContentObject>> objects;
        record.GetRepository()->LoadObjects(entry, objects);
        const auto* path =
            objects.empty() ? nullptr : dynamic_cast<const GOPath*>(objects.front().get());
        if (path != nullptr) {
            found = true;
            auto* space = dynamic_cast<GOICCSpace*>(path->GetFillColor().GetColorSpace());
            if (space != nullptr) {
                mChosen = Space(space);
                mWorking = GSharedObject<GOColorSpaceResource>();
            }
        }
    }
    const int32_t version = ReadVersions(record);
    if (version == 2 || version == 3) {
        bool flag = false;
        record.ReadBool(kReplaceTag, flag);
        mReplaceTagged = flag;
    }
    if (version == 3) {
        int32_t state = kFillAndStroke;
        record.ReadLong(kStateTag, state);
        mState = state;
    }
    // Without a stored path the name would describe a space that is not there, so both are
    // cleared, along with the clone. Reading still succeeds, and Validate is what reports the
    // missing profile.
    if (!found) {
        mWorking = GSharedObject<GOColorSpaceResource>();
        mChosen = Space();
        mICCName = GString();
    }
    ApplyState();
    PublishValues();
    return true;
}

// The setting names are keys shared with PublishValues and LoadSettings; a name changed in one
// must change in all three.
void GOVChangeICCTagColor::PublishDefaults() {
    DeclareSetting(GBuffer("ScratchDocICCSpace"), ICCTagValue(mChosen));
    DeclareSetting(GBuffer("ColorSpace"), ICCTagValue(mColorSpace));
    DeclareSetting(GBuffer("ICCName"), ICCTagValue(mICCName));
    DeclareSetting(GBuffer("ReplaceAlreadyTagged"), ICCTagValue(mReplaceTagged));
    DeclareSetting(GBuffer("State"), ICCTagValue(mState));
}

void GOVChangeICCTagColor::PublishValues() {
    SetSetting(GBuffer("ScratchDocICCSpace"), ICCTagValue(mChosen));
    SetSetting(GBuffer("ColorSpace"), ICCTagValue(mColorSpace));
    SetSetting(GBuffer("ICCName"), ICCTagValue(mICCName));
    SetSetting(GBuffer("ReplaceAlreadyTagged"), ICCTagValue(mReplaceTagged));
    SetSetting(GBuffer("State"), ICCTagValue(mState));
}

// Takes the settings back into the members. Where GetValueAs gives null, the space, name and flag
// keep their present values, while the code and state become 0.
void GOVChangeICCTagColor::LoadSettings() {
    if (const Space* space = GetValueAs<Space>(GetSetting(GBuffer("ScratchDocICCSpace")).Get())) {
        mChosen = *space;
        mWorking = GSharedObject<GOColorSpaceResource>();
    }
    const int32_t* code = GetValueAs<int32_t>(GetSetting(GBuffer("ColorSpace")).Get());
    mColorSpace = code != nullptr ? *code : 0;
    if (const GString* name = GetValueAs<GString>(GetSetting(GBuffer("ICCName")).Get()))
        mICCName = *name;
    if (const bool* flag = GetValueAs<bool>(GetSetting(GBuffer("ReplaceAlreadyTagged")).Get()))
        mReplaceTagged = *flag;
    const int32_t* state = GetValueAs<int32_t>(GetSetting(GBuffer("State")).Get());
    mState = state != nullptr ? *state : 0;
    ApplyState();
}

void GOVChangeICCTagColor::ConfigurationCreated() {
    SetMessage(kICCTagMessage);
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (own != nullptr && IsRecordEnabled(own))
        AddReportStringValue(own, GName("ICCName"), mICCName);
}

// Drops the clone of the previous run, so nothing is replaced until VisitDocument has made one for
// the new document.
void GOVChangeICCTagColor::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    mWorking = GSharedObject<GOColorSpaceResource>();
}

void GOVChangeICCTagColor::VisitDocument(GODocument* document) {
    GOVDefaultChange::VisitDocument(document);
    // Reset before the early return, so a null document or a missing choice cannot leave another
    // document's clone in use.
    mWorking = GSharedObject<GOColorSpaceResource>();
    if (mChosen.IsNull() || document == nullptr)
        return;
    // The chosen space does not belong to the visited document, so a copy is made against that
    // document's PDFDoc. If the clone is not a colour space, the cast gives null and the
    // document's spaces stay as they are.
    GOCloneStrategyMergeRes strategy(document->GetPDFDoc());
    const GSharedObject<GOResource> copy(strategy.CloneResource(mChosen.Get()));
    mWorking = GSharedObject<GOColorSpaceResource>(dynamic_cast<GOColorSpaceResource*>(copy.Get()));
}

// Dereferences mWorking, so the caller must have checked it. Untagged spaces of the chosen kind
// qualify whatever mReplaceTagged says; the remaining tests concern ICCBased spaces.
bool GOVChangeICCTagColor::Replaces(GOColorSpaceResource& space) const {
    if (IsSpaceOfEngineKind(&space, ICCTagEngineKindOfCode(mColorSpace)))
        return true;
    // The replacement is itself ICCBased and may be met again once in use; the identity test keeps
    // it from being replaced by itself.
    if (!mReplaceTagged || space.GetType() != GOColorSpaceResource::kICCBased ||
        &space == mWorking.Get())
        return false;
    // A separate object with equivalent content would gain nothing from replacement. If the
    // comparison throws, the space is left alone.
    try {
        if (space.GetPDFObject().IsEquivalent(mWorking->GetPDFObject()))
            return false;
    } catch (const GException&) {
        return false;
    }
    const int32_t components = ICCTagComponents(space);
    // The test for a negative count comes first, as two unreadable counts would otherwise compare
    // equal at -1.
    if (components < 0 || components != ICCTagComponents(*mWorking))
        return false;
    // One or four components settle the match, but RGB and Lab both have three. For those the
    // alternates must agree too, so an RGB profile does not take the place of a Lab one.
    return components != 3 || ICCTagAlternateType(space) == ICCTagAlternateType(*mWorking);
}

int32_t GOVChangeICCTagColor::ChangeColorSpaceResource(GOColorSpaceResource* space) {
    if (mWorking.IsNull() || space == nullptr || !Replaces(*space))
        return 0;
    GetProcessingStrategy().TranslateObject(space, mWorking.Get(), false);
    return 3;
}

int32_t GOVChangeICCTagColor::ReportReplacement() {
    // Reading the flag also clears it, so one replacement is not reported again by the elements
    // that follow.
    if (!GetProcessingStrategy().TestAndClearStop())
        return 0;
    // The element now paints in the replacement: its content is written anew.
    if (GOContent* content = GOContextStack::TopContent())
        content->SetChanged();
    AddOwnInstance();
    return 3;
}

// This and the next three callbacks ignore their argument: the space was already exchanged in
// ChangeColorSpaceResource, and only the reporting remains.
int32_t GOVChangeICCTagColor::ChangeShading(GOShading*) {
    return ReportReplacement();
}

int32_t GOVChangeICCTagColor::ChangeImageInterface(GOImageInterface*) {
    return ReportReplacement();
}

int32_t GOVChangeICCTagColor::ChangeText(GOText*) {
    return ReportReplacement();
}

int32_t GOVChangeICCTagColor::ChangePath(GOPath*) {
    return ReportReplacement();
}

// The registered instance leaves tagged spaces alone and covers fill and stroke, the combination
// StoredVersion saves as version 1.
void CreateChangeICCTagColor(GOVisitorRegistration&) {
    Register(new GOVChangeICCTagColor(false, GOVChangeICCTagColor::kFillAndStroke));
}
