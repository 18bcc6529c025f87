/*
 * Gives the spot colorants of DeviceN spaces the definitions that their colorant dictionaries
 * lack. VisitDocument first gathers the Separation spaces reached from the page tree;
 * ChangeColorSpaceResource then completes a deep copy of a lacking space and has the strategy put
 * it in place of the original. A definition comes from the gathered spaces or, if the setting
 * allows, from the DeviceN space's own tint transform. Spaces that cannot be completed are
 * remembered and reported without another attempt. ChangeElement counts the fixes, and FinishRun
 * empties both tables.
 */
#include "visitors/ink/GOVChangeFixMissingColorants.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GODeviceNSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAVisitor.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changefixmissingcolorants {

const int32_t kNameMessage = 476830;
const int32_t kFixedMessage = 4311440;
const int32_t kFailedMessage = 4311441;
const int32_t kAnticipatedFailure = 15;
const uint32_t kWorkflowFlags = 0x1000;
enum : int32_t { kUnchanged = 0, kChanged = 3 };
// The ClassifyColorantName result taken as a spot colorant; names with any other result are not
// checked for a definition.
const int32_t kSpotColorant = 8;
const GBuffer kCreateSeparationKey("CreateSeparationFromDeviceNSpace");

// Collects the Separation spaces of the arrays a walk meets, the first per colorant name.
class GAVGatherSeparations : public GAVisitor {
public:
    explicit GAVGatherSeparations(GDict<GBuffer, GSharedObject<GOColorSpaceResource>>& found)
        : mFound(found) {}

    void VisitArray(const GAArray& array) override {
        // A Separation space is an array that begins with the name Separation. Testing count, type
        // and name in that order keeps the name read within bounds and spares the factory the
        // other arrays of the walk.
        if (array.GetCount() < 1 || array.Get(0).GetType() != GAObjectImp::kName ||
            !(array.GetName(0).GetValue() == GBuffer("Separation")))
            return;
        GOColorSpaceResource* space = nullptr;
        try {
            // An array may begin like a Separation space and still be malformed. The exception is
            // swallowed so that one bad array does not end the walk for the rest of the document.
            space = GOObjectFactory::Instance()->GetColorSpaceResource(array, false);
        } catch (const GAException&) {
            return;
        }
        if (!space || space->GetType() != GOColorSpaceResource::kSeparation)
            return;
        GBuffer name;
        try {
            space->GetSeparationName(name);
        } catch (const GAException&) {
            return;
        }
        // When two spaces define the same colorant differently, the walk order decides which one
        // is used.
        if (!mFound.Find(name))
            mFound.Set(name, GSharedObject<GOColorSpaceResource>(space));
    }

private:
    // The table belongs to the caller and must outlive the visitor; what is found stays there
    // after the walk.
    GDict<GBuffer, GSharedObject<GOColorSpaceResource>>& mFound;
};

// The colorants of the space that need a definition of their own: spot colorants that are no
// process component of its NChannel process part.
GTable<GBuffer> SpotColorants(GOColorSpaceResource& space) {
    GTable<GBuffer> names;
    // A space of another class yields no names, and so an empty result.
    if (auto* special = dynamic_cast<GOSpecialColorSpace*>(&space))
        special->GetColorantNames(names);
    GTable<GBuffer> components;
    space.GetProcessComponentNames(components);
    GTable<GBuffer> spots;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        if (ClassifyColorantName(names[i]) != kSpotColorant)
            continue;
        bool process = false;
        for (int32_t j = 0; j < components.GetCount() && !process; ++j)
            process = components[j] == names[i];
        // If Orange and Varnish are both classed as spots and the process components include
        // Varnish, only Orange is returned.
        if (!process)
            spots.Append(names[i]);
    }
    return spots;
}

// Tests only that the key is present, not what its entry holds. A space without a colorant
// dictionary has no definitions at all.
bool HasDefinition(const GOColorSpaceResource& space, const GBuffer& name) {
    const GAObject colorants = space.GetDeviceNColorants();
    if (colorants.GetType() != GAObjectImp::kDict)
        return false;
    GName key;
    key.Assign(name);
    return GADict(colorants).HasKey(key);
}

// The Separation space of the colorant from the DeviceN space's tint transform with the other
// colorants at no tint, over its alternate space; null when it cannot be made.
GOColorSpaceResource* SeparationFromDeviceN(GOColorSpaceResource& space, const GBuffer& colorant) {
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&space);
    // A None colorant among the names rules out this derivation, and the caller then treats the
    // colorant as having no definition.
    if (!special || space.FindNoneColorant())
        return nullptr;
    GTable<GBuffer> names;
    special->GetColorantNames(names);
    // The position among the names is also the input position of the tint transform. In a space
    // naming Cyan and Orange, Orange gives index 1, so the ramp runs along input 1 while input 0
    // stays at zero.
    int32_t index = -1;
    for (int32_t i = 0; i < names.GetCount() && index < 0; ++i)
        if (names[i] == colorant)
            index = i;
    if (index < 0)
        return nullptr;
    const GADoc doc = space.GetPDFObject().GetDoc();
    GSharedObject<GOFunction> ramp;
    GOColorSpaceResource::CreateColorantRamp(ramp, space, index, doc);
    const GSharedObject<GOColorSpaceResource> alternate = special->GetAlternateSpace();
    if (!ramp.Get() || !alternate.Get())
        return nullptr;
    return GOObjectFactory::CreateSeparationSpaceWithTint(doc, colorant, *ramp, *alternate);
}

} // namespace changefixmissingcolorants
} // namespace

// The member has to be set before PublishDefaults runs, because that declares the setting with the
// member's current value.
GOVChangeFixMissingColorants::GOVChangeFixMissingColorants(bool createSeparationFromDeviceN)
    : mCreateSeparation(createSeparationFromDeviceN), mSeparations(5), mFailedSpaces(5) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOColorSpaceResource::kKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changefixmissingcolorants::kWorkflowFlags);
}

// A clone takes over the gathered Separation spaces but starts with no failures, so it makes its
// own attempt at each space.
GOVChangeFixMissingColorants::GOVChangeFixMissingColorants(
    const GOVChangeFixMissingColorants& other)
    : GOVDefaultChange(other), mCreateSeparation(other.mCreateSeparation),
      mSeparations(other.mSeparations), mFailedSpaces(5) {}

GOVChangeFixMissingColorants::~GOVChangeFixMissingColorants() = default;

GOVisitorBase* GOVChangeFixMissingColorants::Clone() const {
    return new GOVChangeFixMissingColorants(*this);
}

void GOVChangeFixMissingColorants::GetName(GString& out) const {
    LookupLocalizedString(changefixmissingcolorants::kNameMessage, out);
}

void GOVChangeFixMissingColorants::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeFixMissingColorants::FinishRun() {
    GOVDefaultChange::FinishRun();
    // The tables hold resources of the document just handled. Left in place, they would supply the
    // next run with definitions from another document.
    mSeparations.RemoveAll();
    mFailedSpaces.RemoveAll();
}

void GOVChangeFixMissingColorants::PublishDefaults() {
    DeclareSetting(changefixmissingcolorants::kCreateSeparationKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mCreateSeparation)));
}

void GOVChangeFixMissingColorants::PublishValues() {
    SetSetting(changefixmissingcolorants::kCreateSeparationKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mCreateSeparation)));
}

void GOVChangeFixMissingColorants::LoadSettings() {
    // A setting that is absent or not a bool leaves the member as it was.
    if (const bool* create = GetValueAs<bool>(
            GetSetting(changefixmissingcolorants::kCreateSeparationKey).Get()))
        mCreateSeparation = *create;
}

void GOVChangeFixMissingColorants::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kCreateSeparationTag, mCreateSeparation);
}

bool GOVChangeFixMissingColorants::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kCreateSeparationTag, mCreateSeparation);
    // Publishes the value just read, so that a later LoadSettings does not bring back the older
    // one.
    PublishValues();
    return true;
}

void GOVChangeFixMissingColorants::ConfigurationCreated() {
    using namespace changefixmissingcolorants;
    // Fixes and failures are reported through separate configurations. Either may be null, and a
    // message is set only on one that exists.
    mFixed = CreateDefaultRecordConfiguration(GetSeverity());
    if (mFixed)
        SetRecordMessage(mFixed, kFixedMessage);
    mFailed = CreateRecordConfiguration(GetReportMode(), kAnticipatedFailure);
    if (mFailed)
        SetRecordMessage(mFailed, kFailedMessage);
}

// The gathering has to come before any space is completed, since Complete looks only in the table
// and does not search the document. Separation spaces that cannot be reached from Pages are not
// found.
void GOVChangeFixMissingColorants::VisitDocument(GODocument* document) {
    if (!document)
        return;
    const GADict catalog = document->GetPDFDoc().GetRoot();
    if (!catalog.HasKey(GName("Pages")))
        return;
    changefixmissingcolorants::GAVGatherSeparations gather(mSeparations);
    RunDeepWalk(gather, catalog.Get(GName("Pages")));
}

// Edits the copy but derives missing definitions from the original, which stays untouched
// meanwhile. The result is false if even one spot colorant is left undefined; the caller then
// drops the copy.
bool GOVChangeFixMissingColorants::Complete(GOColorSpaceResource& original,
                                            GOColorSpaceResource& copy) {
    using namespace changefixmissingcolorants;
    auto* deviceN = dynamic_cast<GODeviceNSpace*>(&copy);
    if (!deviceN)
        return false;
    bool complete = true;
    const GTable<GBuffer> spots = SpotColorants(copy);
    for (int32_t i = 0; i < spots.GetCount(); ++i) {
        if (HasDefinition(copy, spots[i]))
            continue;
        // A Separation space already used in the document takes precedence over a derived one, so
        // the colorant looks the same in both places.
        if (const GSharedObject<GOColorSpaceResource>* found = mSeparations.Find(spots[i])) {
            deviceN->AddColorant(**found);
            continue;
        }
        GOColorSpaceResource* derived =
            mCreateSeparation ? SeparationFromDeviceN(original, spots[i]) : nullptr;
        if (!derived) {
            // The loop goes on after a failure, so definitions derived for later colorants still
            // reach the table and can serve other spaces.
            complete = false;
            continue;
        }
        // Stored under the colorant's name, so the next DeviceN space that lacks it gets this same
        // definition and not a second, different one.
        mSeparations.Set(spots[i], GSharedObject<GOColorSpaceResource>(derived));
        deviceN->AddColorant(*derived);
    }
    // Definitions of names that are no colorants of the space go.
    const GAObject colorants = copy.GetDeviceNColorants();
    if (colorants.GetType() == GAObjectImp::kDict) {
        GTable<GBuffer> names;
        deviceN->GetColorantNames(names);
        const GADict definitions(colorants);
        // Stray keys are collected first and removed after the loop, because removing entries
        // during iteration would change the dictionary under the iterator. With colorants Cyan and
        // Orange and keys Orange and Green, Green is removed.
        GTable<GName> strays;
        GADictIterator entries(definitions);
        for (GName key; entries.NextKey(key);) {
            bool known = false;
            for (int32_t i = 0; i < names.GetCount() && !known; ++i)
                known = names[i] == key.Text();
            if (!known)
                strays.Append(key);
        }
        for (int32_t i = 0; i < strays.GetCount(); ++i)
            definitions.Remove(strays[i]);
    }
    return complete;
}

// Counts a failure only while a selected document is current. Adding the space as its own
// replacement is the step also used for Indexed and pattern spaces, so that it is met again at
// further uses and each is reported.
int32_t GOVChangeFixMissingColorants::ReportFailed(GOColorSpaceResource* space) {
    GODocument* document = GOContextStack::CurrentDocument();
    if (document && document->IsSelected())
        AddInstance(mFailed);
    mStrategy.AddReplacement(space);
    return changefixmissingcolorants::kUnchanged;
}

int32_t GOVChangeFixMissingColorants::ChangeColorSpaceResource(GOColorSpaceResource* space) {
    using namespace changefixmissingcolorants;
    if (!space)
        return kUnchanged;
    switch (space->GetType()) {
    case GOColorSpaceResource::kDeviceN:
        break;
    case GOColorSpaceResource::kIndexed:
    case GOColorSpaceResource::kShadingPattern:
    case GOColorSpaceResource::kTilingPattern:
    case GOColorSpaceResource::kUncoloredTilingPattern:
    case GOColorSpaceResource::kTilingBase:
        // Their DeviceN spaces are to be reached at every use.
        mStrategy.AddReplacement(space);
        return kUnchanged;
    default:
        return kUnchanged;
    }
    // Checked before any other work, so a space that failed once is not copied and derived again
    // at each use.
    if (mFailedSpaces.Find(space))
        return ReportFailed(space);
    const GTable<GBuffer> spots = SpotColorants(*space);
    bool missing = false;
    for (int32_t i = 0; i < spots.GetCount() && !missing; ++i)
        missing = !HasDefinition(*space, spots[i]);
    // A space with all its spot definitions is left alone even if its dictionary has stray
    // entries; those go only when a copy is completed.
    if (!missing)
        return kUnchanged;
    // A deep copy: a colorant dictionary may be shared with other spaces, which keep theirs.
    GOCloneStrategyDeepRes strategy(space->GetPDFObject().GetDoc(), true);
    const GSharedObject<GOResource> copy(strategy.CloneResource(space));
    auto* copied = dynamic_cast<GOColorSpaceResource*>(copy.Get());
    // The original is replaced only by a fully completed copy. A partly completed one is released
    // at the end of the method.
    if (copied && Complete(*space, *copied)) {
        mStrategy.TranslateObject(space, copied, false);
        return kChanged;
    }
    // The table is keyed by address and also holds a reference, which keeps the space alive so
    // that its address cannot pass to a different space during the run.
    mFailedSpaces.Set(space, GSharedObject<GOColorSpaceResource>(space));
    return ReportFailed(space);
}

// The element itself is not examined. Testing the strategy's stop flag also clears it, so one fix
// is counted per call, however often the flag was set before.
int32_t GOVChangeFixMissingColorants::ChangeElement(GOElement*) {
    if (!mStrategy.TestAndClearStop())
        return changefixmissingcolorants::kUnchanged;
    AddInstance(mFixed);
    return changefixmissingcolorants::kChanged;
}

void CreateChangeFixMissingColorants(GOVisitorRegistration&) {
    // Derivation is off by default, so a colorant with no gathered Separation space is reported as
    // a failure unless the setting is turned on.
    Register(new GOVChangeFixMissingColorants(false));
}
