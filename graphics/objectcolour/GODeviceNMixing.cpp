#include "graphics/objectcolour/GODeviceNMixing.h"

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GORelativeXYZ.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GODeviceNSpace.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GORGBValue.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

using GODeviceNMixingSpace = GOColorSpaceResource;

// The Separation space the Colorants attribute gives for the colorant; null without one.
// Anything but a Separation space there is not a colorant's description.
GODeviceNMixingSpace* SeparationOfColorant(GOSpecialColorSpace& space, const GBuffer& name) {
    GODeviceNMixingSpace* colorant = space.GetColorantSpace(name);
    return colorant && colorant->GetType() == GODeviceNMixingSpace::kSeparation ? colorant
                                                                                : nullptr;
}

// The position of a process colorant in CMYK; -1 for any other name.
int32_t ProcessPosition(const GBuffer& name) {
    static const char* const kNames[4] = {"Cyan", "Magenta", "Yellow", "Black"};
    for (int32_t i = 0; i < 4; ++i)
        if (name == GBuffer(kNames[i]))
            return i;
    return -1;
}

void MultiplyInto(double mix[3], const GOColorNValue& xyz) {
    const GTable<double>& c = xyz.GetComponentTable();
    for (int32_t i = 0; i < 3; ++i)
        mix[i] *= c[i];
}

bool gKeptMixingPlans = true;
bool gGatedPlanChecks = true;

// The edit count of a document at which something kept was last found current, if it was.
struct EditStamp {
    bool mSet = false;
    uint64_t mEdits = 0;
};

// Spaces a plan may hold and find routes for: those of the engine's own families, which hold no
// plans themselves (so that no two spaces hold each other).
bool IsRoutedSpace(const GODeviceNMixingSpace& space) {
    switch (space.GetType()) {
    case GODeviceNMixingSpace::kDeviceGray:
    case GODeviceNMixingSpace::kDeviceRGB:
    case GODeviceNMixingSpace::kDeviceCMYK:
    case GODeviceNMixingSpace::kCalGray:
    case GODeviceNMixingSpace::kCalRGB:
    case GODeviceNMixingSpace::kLab:
    case GODeviceNMixingSpace::kICCBased:
        return true;
    default:
        return false;
    }
}

// What the mixing of a colorant needs: its CMYK position, or for a spot colorant its Separation
// space, looked up the first time the colorant is inked (again when its entry in the colorant
// definitions is another object), and the route of its resolved colours into relative XYZ,
// found for the first of them.
struct MixingColorant {
    GBuffer mName;
    GName mKey;
    int32_t mProcess = -1;
    bool mLookedUp = false;
    // The colorant's entry in the definitions when the Separation was looked up.
    GAObject mEntry;
    GSharedObject<GODeviceNMixingSpace> mSeparation;
    GSharedObject<GODeviceNMixingSpace> mResolvedSpace;
    std::unique_ptr<GORelativeXYZRoute> mRoute;
    // The Separation's tint transform and alternate when the route was found: a tint runs through
    // the function straight into the components, with no colour specs in between, while the
    // Separation keeps them.
    GSharedObject<GOFunction> mTint;
    GSharedObject<GODeviceNMixingSpace> mAlternate;
    // Whether the Separation, and the alternate of the route above, are objects of the plan's
    // document, whose edit count then shows their edits.
    bool mSeparationInDoc = false;
    bool mAlternateInDoc = false;
    // When the Separation was last looked up or found the one of the colorant's entry, and when
    // the tint transform, the alternate and the route were last found current.
    EditStamp mSeparationChecked;
    EditStamp mRouteChecked;
};

// What mixing finds for a DeviceN space whose colours it mixes, kept with the space for the
// colours that follow, together with the PDF objects it was found in: it is current while the
// space's array, its names array and names, its attributes and its colorant definitions (with
// as many entries) are those it was found in, and the colour settings and converter factories
// those it was made under. The space drops it when its colorants are set through it.
class MixingPlan : public GODeviceNSpace::Derived {
public:
    uint64_t mSettingsGeneration = 0;
    uint64_t mFactoryGeneration = 0;
    GAObject mArray;
    GAObject mNames;
    GAObject mAttributes;
    GAObject mColorants;
    int32_t mColorantEntries = 0;
    std::vector<MixingColorant> mInks;
    // The space's document, and its edit count when the plan was last found current: while the
    // count, the generations and the space's object stay, the checks above answer as they did.
    GADoc mDoc;
    EditStamp mChecked;
    std::unique_ptr<GORelativeXYZRoute> mProcessRoute;
    GSharedObject<GODeviceNMixingSpace> mTarget;
    std::unique_ptr<GORelativeXYZRoute> mTargetRoute;
    // Scratch tables of the tint transforms: the plan's space is used from one thread at a time.
    GTable<double> mTintInput;
    GTable<double> mTintOutput;
};

const GName& ColorantsKey() {
    static const GName key("Colorants");
    return key;
}

// Whether the plan was made from the space as it is now. Object-layer failures answer false:
// the general way then meets them.
bool IsCurrentPlan(const MixingPlan& plan, const GODeviceNSpace& space) {
    if (plan.mSettingsGeneration != GCColorManipulation::GetSettingsGeneration() ||
        plan.mFactoryGeneration != GCConverterFactory::GetCacheGeneration())
        return false;
    try {
        if (!(space.GetPDFObject() == plan.mArray))
            return false;
        const GAArray array(plan.mArray);
        if (array.GetCount() != 5 || !(array.Get(1) == plan.mNames) ||
            !(array.Get(4) == plan.mAttributes))
            return false;
        const GADict colorants(plan.mColorants);
        if (!(GADict(plan.mAttributes).Get(ColorantsKey()) == plan.mColorants) ||
            colorants.GetCount() != plan.mColorantEntries)
            return false;
        const GAArray names(plan.mNames);
        if (names.GetCount() != int32_t(plan.mInks.size()))
            return false;
        for (int32_t i = 0; i < names.GetCount(); ++i) {
            const MixingColorant& colorant = plan.mInks[size_t(i)];
            if (!names.GetName(i).Equals(colorant.mName))
                return false;
        }
    } catch (const GAException&) {
        return false;
    }
    return true;
}

// Whether the space's document and its edit count are those at which the plan was last found
// current, with the same generations and the same object of the space: then nothing the plan
// was found from has changed since.
bool IsUnchangedPlan(const MixingPlan& plan, const GODeviceNSpace& space) {
    return gGatedPlanChecks && plan.mChecked.mSet &&
           plan.mSettingsGeneration == GCColorManipulation::GetSettingsGeneration() &&
           plan.mFactoryGeneration == GCConverterFactory::GetCacheGeneration() &&
           space.GetPDFObject() == plan.mArray && plan.mDoc.GetEditCount() == plan.mChecked.mEdits;
}

// Notes the space's document edit count as the one at which the plan was found current; no
// note for a space without a document.
void StampPlan(MixingPlan& plan, const GODeviceNSpace& space) {
    plan.mChecked = EditStamp();
    if (!gGatedPlanChecks)
        return;
    try {
        if (!plan.mDoc.IsValid())
            plan.mDoc = space.GetPDFObject().GetDoc();
        if (!plan.mDoc.IsValid())
            return;
        // The containers of another document's objects hold them as they are, and their edits
        // count in that document: a plan found in such objects is checked before every colour.
        for (const GAObject* object :
             {&plan.mArray, &plan.mNames, &plan.mAttributes, &plan.mColorants}) {
            if (!(object->GetDoc() == plan.mDoc))
                return;
        }
        plan.mChecked.mEdits = plan.mDoc.GetEditCount();
        plan.mChecked.mSet = true;
    } catch (const GAException&) {
    }
}

// Whether what the stamp notes was found current at the edit count the plan was found current
// at, which the colour being converted was found unchanged at.
bool IsStampCurrent(const MixingPlan& plan, const EditStamp& stamp) {
    return plan.mChecked.mSet && stamp.mSet && stamp.mEdits == plan.mChecked.mEdits;
}

void Stamp(const MixingPlan& plan, EditStamp& stamp) {
    stamp.mSet = plan.mChecked.mSet;
    stamp.mEdits = plan.mChecked.mEdits;
}

// Whether the resource's object is one of the document; false where it cannot be read.
bool IsInDocument(const GODeviceNMixingSpace& resource, const GADoc& doc) {
    try {
        return doc.IsValid() && resource.GetPDFObject().GetDoc() == doc;
    } catch (const GAException&) {
        return false;
    }
}

// The plan of a space whose colours mix (colorant definitions, no "All", a spot colorant),
// made from what the general way reads; null where the colours do not mix. Failures pass as
// they pass in the general way.
std::unique_ptr<MixingPlan> MakePlan(GODeviceNSpace& space) {
    auto plan = std::make_unique<MixingPlan>();
    plan->mSettingsGeneration = GCColorManipulation::GetSettingsGeneration();
    plan->mFactoryGeneration = GCConverterFactory::GetCacheGeneration();
    const GAObject colorants = space.GetDeviceNColorants();
    if (colorants.GetType() != GAObjectImp::kDict)
        return nullptr;
    const int32_t kinds = space.GetColorantKinds();
    if ((kinds & 2) != 0 || (kinds & 8) == 0)
        return nullptr;
    GTable<GBuffer> names;
    space.GetColorantNames(names);
    try {
        plan->mArray = space.GetPDFObject();
        const GAArray array(plan->mArray);
        plan->mNames = array.Get(1);
        plan->mAttributes = array.Get(4);
        plan->mColorants = GADict(plan->mAttributes).Get(ColorantsKey());
        if (!(plan->mColorants == colorants))
            return nullptr;
        plan->mColorantEntries = GADict(colorants).GetCount();
    } catch (const GAException&) {
        return nullptr;
    }
    plan->mInks.resize(size_t(names.GetCount()));
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        MixingColorant& colorant = plan->mInks[size_t(i)];
        colorant.mName = names[i];
        colorant.mKey.Assign(names[i]);
        colorant.mProcess = ProcessPosition(names[i]);
    }
    return plan;
}

// The Separation space of a spot colorant, looked up as SeparationOfColorant looks it up the
// first time and whenever the colorant's entry in the definitions is another object than it
// was; what was found for the Separation before then goes.
GODeviceNMixingSpace* PlannedSeparation(const MixingPlan& plan, MixingColorant& colorant,
                                        GODeviceNSpace& space) {
    if (IsStampCurrent(plan, colorant.mSeparationChecked))
        return colorant.mSeparation.Get();
    const GAObject entry = GADict(plan.mColorants).Get(colorant.mKey);
    if (!colorant.mLookedUp || !(entry == colorant.mEntry)) {
        colorant.mSeparation = SeparationOfColorant(space, colorant.mName);
        colorant.mEntry = entry;
        colorant.mLookedUp = true;
        colorant.mResolvedSpace = GSharedObject<GODeviceNMixingSpace>();
        colorant.mRoute.reset();
        colorant.mTint = GSharedObject<GOFunction>();
        colorant.mAlternate = GSharedObject<GODeviceNMixingSpace>();
        colorant.mSeparationInDoc =
            !colorant.mSeparation.IsNull() && IsInDocument(*colorant.mSeparation, plan.mDoc);
        colorant.mRouteChecked = EditStamp();
    }
    if (colorant.mSeparationInDoc)
        Stamp(plan, colorant.mSeparationChecked);
    return colorant.mSeparation.Get();
}

// The components a tint of the Separation gives in its alternate, as resolving the colour gives
// them, for alternates whose colours are their components (Lab and device spaces).
bool DirectTintComponents(const GTable<double>& output, const GODeviceNMixingSpace& alternate) {
    switch (alternate.GetType()) {
    case GODeviceNMixingSpace::kLab:
    case GODeviceNMixingSpace::kDeviceRGB:
        return output.GetCount() == 3;
    case GODeviceNMixingSpace::kDeviceCMYK:
        return output.GetCount() == 4;
    case GODeviceNMixingSpace::kDeviceGray:
        return output.GetCount() == 1;
    default:
        return false;
    }
}

// The colour of the ink in relative XYZ, as resolving it and ConvertTintToXYZ give it: straight
// through the tint transform and the colorant's route where the Separation still has the tint
// transform and alternate the route was found for, else by resolving the colour and through
// the route when the colour is of the space it was found for. False where the colour does not
// resolve or convert.
bool PlannedInkToXYZ(MixingPlan& plan, MixingColorant& colorant, GODeviceNMixingSpace& separation,
                     double tint, double xyz[3]) {
    if (!colorant.mTint.IsNull()) {
        bool current = false;
        if (IsStampCurrent(plan, colorant.mRouteChecked)) {
            current = colorant.mRoute->IsUsable();
        } else {
            auto& special = static_cast<GOSpecialColorSpace&>(separation);
            // The order in which resolving asks for them.
            const GSharedObject<GOFunction> function = special.GetTintTransform();
            const GSharedObject<GODeviceNMixingSpace> alternate = special.GetAlternateSpace();
            current = function == colorant.mTint && alternate == colorant.mAlternate &&
                      colorant.mRoute->IsUsable() && colorant.mRoute->IsCurrentFor(*alternate);
            // The Separation's own edits count only in the plan's document when it is one of
            // its objects, a Lab alternate's when its parameters are too.
            if (current && colorant.mSeparationInDoc && colorant.mAlternateInDoc &&
                (colorant.mAlternate->GetType() != GODeviceNMixingSpace::kLab ||
                 colorant.mRoute->FollowsEditsOfItsDocument()))
                Stamp(plan, colorant.mRouteChecked);
        }
        if (current) {
            plan.mTintInput.RemoveAll();
            plan.mTintInput.Append(tint);
            colorant.mTint->Evaluate(plan.mTintInput, plan.mTintOutput);
            if (DirectTintComponents(plan.mTintOutput, *colorant.mAlternate))
                return colorant.mRoute->ToXYZ(plan.mTintOutput, xyz);
        }
    }
    const GOColorSpec ink(&separation, std::make_unique<GOTintValue>(tint));
    const std::unique_ptr<GOColorSpec> resolved = ink.ResolveThroughAlternates();
    if (!resolved)
        return false;
    GODeviceNMixingSpace* space = resolved->GetColorSpace();
    // A route is found again when the parameters of its space were edited in place.
    if (space && IsRoutedSpace(*space) &&
        (colorant.mResolvedSpace.IsNull() ||
         (space == colorant.mResolvedSpace.Get() && !colorant.mRoute->IsCurrentFor(*space)))) {
        auto route = std::make_unique<GORelativeXYZRoute>(*space, true);
        colorant.mRoute = std::move(route);
        colorant.mResolvedSpace = space;
        colorant.mRouteChecked = EditStamp();
        auto& special = static_cast<GOSpecialColorSpace&>(separation);
        const GSharedObject<GODeviceNMixingSpace> alternate = special.GetAlternateSpace();
        // Resolving stops at a Lab or device alternate, whose colour is the tint transform's
        // output as it is.
        const int32_t type = alternate.IsNull() ? 0 : alternate->GetType();
        if (alternate.Get() == space &&
            (type == GODeviceNMixingSpace::kLab || type == GODeviceNMixingSpace::kDeviceGray ||
             type == GODeviceNMixingSpace::kDeviceRGB ||
             type == GODeviceNMixingSpace::kDeviceCMYK)) {
            colorant.mTint = special.GetTintTransform();
            colorant.mAlternate = alternate;
            // The device families have no parameters to edit.
            colorant.mAlternateInDoc =
                type != GODeviceNMixingSpace::kLab || IsInDocument(*alternate, plan.mDoc);
        }
    }
    if (space && space == colorant.mResolvedSpace.Get() && colorant.mRoute->IsUsable() &&
        resolved->GetValue()) {
        GTable<double> components;
        resolved->GetValue()->GetComponents(components);
        return colorant.mRoute->ToXYZ(components, xyz);
    }
    GOColorNValue value(3);
    if (!ConvertTintToXYZ(*resolved, value))
        return false;
    const GTable<double>& c = value.GetComponentTable();
    for (int32_t i = 0; i < 3; ++i)
        xyz[i] = c[i];
    return true;
}

bool PlannedProcessToXYZ(MixingPlan& plan, const double process[4], double xyz[3]) {
    GODeviceNMixingSpace* cmyk = GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    if (!plan.mProcessRoute)
        plan.mProcessRoute = std::make_unique<GORelativeXYZRoute>(*cmyk, true);
    if (plan.mProcessRoute->IsUsable())
        return plan.mProcessRoute->ToXYZ(GTable<double>(process, 4), xyz);
    const GOColorSpec colour(
        cmyk, std::make_unique<GOCMYKValue>(process[0], process[1], process[2], process[3]));
    GOColorNValue value(3);
    if (!ConvertTintToXYZ(colour, value))
        return false;
    const GTable<double>& c = value.GetComponentTable();
    for (int32_t i = 0; i < 3; ++i)
        xyz[i] = c[i];
    return true;
}

// The value of the target's components as the target adopts them, made directly for the
// device spaces (whose AdoptValue makes these of an N value).
std::unique_ptr<GOColorValue> TargetValue(const GODeviceNMixingSpace& target,
                                          const GTable<double>& c) {
    switch (target.GetType()) {
    case GODeviceNMixingSpace::kDeviceGray:
        if (c.GetCount() == 1)
            return std::make_unique<GOTintValue>(c[0]);
        break;
    case GODeviceNMixingSpace::kDeviceRGB:
        if (c.GetCount() == 3)
            return std::make_unique<GORGBValue>(c[0], c[1], c[2]);
        break;
    case GODeviceNMixingSpace::kDeviceCMYK:
        if (c.GetCount() == 4)
            return std::make_unique<GOCMYKValue>(c[0], c[1], c[2], c[3]);
        break;
    default:
        break;
    }
    return std::make_unique<GOColorNValue>(c);
}

// The mixture in the target as ConvertXYZToSpace gives it, as the target's value; null when the
// engine cannot convert it.
std::unique_ptr<GOColorValue> PlannedXYZToTarget(MixingPlan& plan, const double mix[3],
                                                 GODeviceNMixingSpace& target) {
    if (!IsRoutedSpace(target)) {
        GAutoPtr<GOColorNValue> out;
        ConvertXYZToSpace(out, GOColorNValue(GTable<double>{mix[0], mix[1], mix[2]}), target);
        return std::unique_ptr<GOColorValue>(out.Release());
    }
    if (plan.mTarget.Get() != &target || !plan.mTargetRoute->IsCurrentFor(target)) {
        auto route = std::make_unique<GORelativeXYZRoute>(target, false);
        plan.mTargetRoute = std::move(route);
        plan.mTarget = &target;
    }
    if (!plan.mTargetRoute->IsUsable()) {
        GAutoPtr<GOColorNValue> out;
        ConvertXYZToSpace(out, GOColorNValue(GTable<double>{mix[0], mix[1], mix[2]}), target);
        return std::unique_ptr<GOColorValue>(out.Release());
    }
    if (!plan.mTargetRoute->FromXYZ(mix, plan.mTintOutput))
        return nullptr;
    return TargetValue(target, plan.mTintOutput);
}

// The plan kept with the source's space when it is current, else null.
MixingPlan* KeptPlan(GODeviceNMixingSpace& sourceSpace) {
    if (!gKeptMixingPlans)
        return nullptr;
    auto* space = dynamic_cast<GODeviceNSpace*>(&sourceSpace);
    if (!space)
        return nullptr;
    auto* plan = static_cast<MixingPlan*>(space->GetDerived());
    if (!plan)
        return nullptr;
    if (IsUnchangedPlan(*plan, *space))
        return plan;
    if (!IsCurrentPlan(*plan, *space))
        return nullptr;
    StampPlan(*plan, *space);
    return plan;
}

// The plan of the source's space, made or made again where it is not current; null where the
// space takes the general way.
MixingPlan* CurrentPlan(GODeviceNMixingSpace& sourceSpace) {
    if (MixingPlan* plan = KeptPlan(sourceSpace))
        return plan;
    if (!gKeptMixingPlans)
        return nullptr;
    auto* space = dynamic_cast<GODeviceNSpace*>(&sourceSpace);
    if (!space)
        return nullptr;
    // Only mixing keeps a plan with the space: what is there is a plan that is not current.
    space->SetDerived(nullptr);
    std::unique_ptr<MixingPlan> made = MakePlan(*space);
    if (made)
        StampPlan(*made, *space);
    MixingPlan* plan = made.get();
    space->SetDerived(std::move(made));
    return plan;
}

// ConvertDeviceNByMixing through the plan of the source's space.
void ConvertByPlan(GAutoPtr<GOColorSpec>& out, bool& changed, MixingPlan* plan,
                   const GOColorSpec& source, GODeviceNMixingSpace& target,
                   const GOTintConversionSettings& settings) {
    auto& space = static_cast<GODeviceNSpace&>(*source.GetColorSpace());
    // The components of an N value are read in place.
    const GOColorValue& colour = *source.GetValue();
    GTable<double> copied;
    if (colour.GetKind() != GOColorValue::kN)
        colour.GetComponents(copied);
    const GTable<double>& allTints =
        colour.GetKind() == GOColorValue::kN
            ? static_cast<const GOColorNValue&>(colour).GetComponentTable()
            : copied;
    const int32_t count = int32_t(plan->mInks.size());
    if (allTints.GetCount() != count)
        return;
    int32_t inked = 0;
    int32_t first = -1;
    for (int32_t i = 0; i < count; ++i) {
        if (allTints[i] != 0) {
            ++inked;
            if (first < 0)
                first = i;
        }
    }
    if (inked == 0)
        return;
    if (inked == 1) {
        MixingColorant& colorant = plan->mInks[size_t(first)];
        GODeviceNMixingSpace* separation = PlannedSeparation(*plan, colorant, space);
        if (!separation)
            return;
        const GOColorSpec single(separation, std::make_unique<GOTintValue>(allTints[first]));
        ConvertTintValueImp(out, changed, single, target, settings);
        return;
    }
    double mix[3] = {1, 1, 1};
    double process[4] = {0, 0, 0, 0};
    for (int32_t i = 0; i < count; ++i) {
        if (allTints[i] == 0)
            continue;
        MixingColorant& colorant = plan->mInks[size_t(i)];
        if (colorant.mProcess >= 0) {
            process[colorant.mProcess] = allTints[i];
            continue;
        }
        GODeviceNMixingSpace* separation = PlannedSeparation(*plan, colorant, space);
        if (!separation)
            return;
        double xyz[3];
        if (!PlannedInkToXYZ(*plan, colorant, *separation, allTints[i], xyz))
            return;
        for (int32_t k = 0; k < 3; ++k)
            mix[k] *= xyz[k];
    }
    if (process[0] != 0 || process[1] != 0 || process[2] != 0 || process[3] != 0) {
        double xyz[3];
        if (!PlannedProcessToXYZ(*plan, process, xyz))
            return;
        for (int32_t k = 0; k < 3; ++k)
            mix[k] *= xyz[k];
    }
    std::unique_ptr<GOColorValue> value = PlannedXYZToTarget(*plan, mix, target);
    if (!value)
        return;
    GAutoPtr<GOColorSpec> result(new GOColorSpec(&target, std::move(value)));
    if (!result->GetValue())
        return;
    out = result;
    changed = true;
}

// Clears out and changed; the colour space of source when source is a DeviceN colour with a
// value, else null.
GODeviceNMixingSpace* MixingSource(GAutoPtr<GOColorSpec>& out, bool& changed,
                                   const GOColorSpec& source) {
    changed = false;
    out.Reset();
    GODeviceNMixingSpace* sourceSpace = source.GetColorSpace();
    if (!sourceSpace || sourceSpace->GetType() != GODeviceNMixingSpace::kDeviceN ||
        !source.GetValue())
        return nullptr;
    return sourceSpace;
}

} // namespace

bool ConvertDeviceNByKeptMixing(GAutoPtr<GOColorSpec>& out, bool& changed,
                                const GOColorSpec& source, GOColorSpaceResource& target,
                                const GOTintConversionSettings& settings) {
    GODeviceNMixingSpace* sourceSpace = MixingSource(out, changed, source);
    if (!sourceSpace)
        return false;
    MixingPlan* plan = KeptPlan(*sourceSpace);
    if (!plan)
        return false;
    ConvertByPlan(out, changed, plan, source, target, settings);
    return true;
}

void SetKeptDeviceNMixingPlans(bool on) {
    gKeptMixingPlans = on;
}

void SetGatedDeviceNMixingPlanChecks(bool on) {
    gGatedPlanChecks = on;
}

void ConvertDeviceNByMixing(GAutoPtr<GOColorSpec>& out, bool& changed, const GOColorSpec& source,
                            GOColorSpaceResource& target,
                            const GOTintConversionSettings& settings) {
    GODeviceNMixingSpace* sourceSpace = MixingSource(out, changed, source);
    if (!sourceSpace)
        return;
    if (MixingPlan* plan = CurrentPlan(*sourceSpace)) {
        ConvertByPlan(out, changed, plan, source, target, settings);
        return;
    }
    if (sourceSpace->GetDeviceNColorants().GetType() != GAObjectImp::kDict)
        return;
    const int32_t kinds = sourceSpace->GetColorantKinds();
    if ((kinds & 2) != 0 || (kinds & 8) == 0)
        return;
    auto& space = static_cast<GOSpecialColorSpace&>(*sourceSpace);

    GTable<GBuffer> allNames;
    space.GetColorantNames(allNames);
    GTable<double> allTints;
    source.GetValue()->GetComponents(allTints);
    if (allNames.GetCount() != allTints.GetCount())
        return;
    GTable<GBuffer> names;
    GTable<double> tints;
    for (int32_t i = 0; i < allNames.GetCount(); ++i) {
        if (allTints[i] == 0)
            continue;
        names.Append(allNames[i]);
        tints.Append(allTints[i]);
    }
    if (names.GetCount() == 0)
        return;

    if (names.GetCount() == 1) {
        GODeviceNMixingSpace* colorant = SeparationOfColorant(space, names[0]);
        if (!colorant)
            return;
        const GOColorSpec single(colorant, std::make_unique<GOTintValue>(tints[0]));
        ConvertTintValueImp(out, changed, single, target, settings);
        return;
    }

    double mix[3] = {1, 1, 1};
    double process[4] = {0, 0, 0, 0};
    GOColorNValue xyz(3);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const int32_t position = ProcessPosition(names[i]);
        if (position >= 0) {
            process[position] = tints[i];
            continue;
        }
        GODeviceNMixingSpace* colorant = SeparationOfColorant(space, names[i]);
        if (!colorant)
            return;
        const GOColorSpec ink(colorant, std::make_unique<GOTintValue>(tints[i]));
        const std::unique_ptr<GOColorSpec> resolved = ink.ResolveThroughAlternates();
        if (!resolved || !ConvertTintToXYZ(*resolved, xyz))
            return;
        MultiplyInto(mix, xyz);
    }
    if (process[0] != 0 || process[1] != 0 || process[2] != 0 || process[3] != 0) {
        const GOColorSpec cmyk(
            GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
            std::make_unique<GOCMYKValue>(process[0], process[1], process[2], process[3]));
        if (!ConvertTintToXYZ(cmyk, xyz))
            return;
        MultiplyInto(mix, xyz);
    }
    GAutoPtr<GOColorNValue> value;
    ConvertXYZToSpace(value, GOColorNValue(GTable<double>{mix[0], mix[1], mix[2]}), target);
    if (!value.Get())
        return;
    GAutoPtr<GOColorSpec> result(
        new GOColorSpec(&target, std::unique_ptr<GOColorValue>(value.Release())));
    if (!result->GetValue())
        return;
    out = result;
    changed = true;
}
