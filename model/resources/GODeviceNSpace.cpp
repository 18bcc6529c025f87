/*
 * Reads and edits the definition of a DeviceN space, whose colorant names appear in several
 * places: the name list at element 1, the colorant definitions, the mixing hints and the process
 * components. RenameColorants keeps these places in step, and the other edits build on it or on
 * AddColorant. The component count is cached on first reading, and the edits drop mDerived before
 * they touch the array. Failures of the object layer leave the readers and editors of the array as
 * GOSimpleException with a code for the operation.
 */
#include "model/resources/GODeviceNSpace.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GODeviceNMixingHints.h"
#include "model/elements/GOColorSpec.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t kCouldNotGetComponentCount = 1112009;
constexpr int32_t kCouldNotGetColorantNames = 1112011;
constexpr int32_t kGODeviceNSpaceCouldNotSetColorantNames = 1112012;
constexpr int32_t kCouldNotSetColorantEntry = 1112028;

GName DeviceNKey(const GBuffer& bytes) {
    GName key;
    key.Assign(bytes);
    return key;
}

GAName DeviceNNameObject(const GADoc& doc, const GBuffer& bytes) {
    return GAName(doc, bytes, GAObjectImp::kCreateDirect);
}

// Order counts: [Cyan Orange] and [Orange Cyan] are different lists.
bool SameNameLists(const GTable<GBuffer>& a, const GTable<GBuffer>& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

// Pops the DeviceN scope however the processing ends.
class DeviceNScope {
public:
    explicit DeviceNScope(GODeviceNSpace* space)
        : mToken(GOContextStack::PushDeviceNSpace(space)) {}
    ~DeviceNScope() { GOContextStack::Pop(mToken); }
    // A copy would pop the same token a second time.
    DeviceNScope(const DeviceNScope&) = delete;
    DeviceNScope& operator=(const DeviceNScope&) = delete;

private:
    GOContextStack::Token mToken;
};

} // namespace

// Moves the entries from their old keys to the new ones in two passes, so that names can be
// exchanged. With A to B and B to A, both values are first taken out and then put back crosswise;
// a single pass would overwrite B before it was read. Answers whether an entry was moved.
bool RekeyDictionary(const GADict& dict, const GDict<GBuffer, GBuffer>& map) {
    struct SetAside {
        // Points into the map, which must therefore stay unchanged until the second pass is over.
        const GBuffer* mNewName;
        GAObject mValue;
    };
    GTable<SetAside> moved;
    for (int32_t i = map.Next(0); i >= 0; i = map.Next(i + 1)) {
        const GName oldKey = DeviceNKey(map.KeyAt(i));
        const GAObject value = dict.Get(oldKey);
        // A name without an entry in this dictionary is no error, since not every colorant has to
        // be listed.
        if (value.IsNull())
            continue;
        dict.Remove(oldKey);
        moved.Append(SetAside{&map.ValueAt(i), value});
    }
    for (int32_t i = 0; i < moved.GetCount(); ++i)
        dict.Put(DeviceNKey(*moved[i].mNewName), moved[i].mValue);
    return moved.GetCount() > 0;
}

GODeviceNSpace::~GODeviceNSpace() = default;

const GOObjectKindSet& GODeviceNSpace::GetKindSet() const {
    static const GOObjectKindSet kinds = GOSpecialColorSpace::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GODeviceNSpace::CloneResource(GOCloneStrategy& strategy) const {
    return Registered(new GODeviceNSpace(*this, strategy));
}

void GODeviceNSpace::Process(GOVisitor& visitor) {
    // Stays open to the end of the method, so the colorant spaces are visited and the replacement
    // is made inside the scope of this space.
    const DeviceNScope scope(this);
    VisitAsColorSpace(visitor);
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    GTable<GBuffer> names;
    GetColorantNames(names);
    bool replaced = false;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        // The call stands to the left of the "or" so that it is made for each colorant space
        // found; the other way round, the first replacement would stop the remaining visits. Names
        // without a Separation definition are passed over.
        if (GOColorSpaceResource* colorant = GetColorantSpace(names[i]))
            replaced = strategy.FirstVisitOfResource(colorant, visitor) || replaced;
    }
    if (replaced) {
        // Held in a shared pointer so that the replacement lives at least until TranslateObject
        // has returned.
        const GSharedObject<GOResource> replacement = strategy.ReplaceResource(this);
        strategy.TranslateObject(this, replacement.Get(), false);
    }
}

GODeviceNSpace::Derived::~Derived() = default;

int32_t GODeviceNSpace::ReadComponentCount() const {
    // Zero means not read yet, so an empty name list is counted again on each call. An edit of the
    // list must also bring the cached count up to date, as SetColorantNames and RenameColorants
    // do.
    if (mComponentCount != 0)
        return mComponentCount;
    try {
        if (!GetPDFObject().IsValid())
            throw GAExWrongObjectType();
        mComponentCount = GAArray(GetPDFObject()).GetArray(1).GetCount();
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotGetComponentCount);
    }
    return mComponentCount;
}

int32_t GODeviceNSpace::GetComponentCount() {
    return ReadComponentCount();
}

int32_t GODeviceNSpace::GetComponentRanges(GTable<double>& ranges) {
    // Emptied first: two colorants give exactly 0, 1, 0, 1.
    ranges.RemoveAll();
    const int32_t count = ReadComponentCount();
    for (int32_t i = 0; i < count; ++i) {
        ranges.Append(0.0);
        ranges.Append(1.0);
    }
    return count;
}

void GODeviceNSpace::ClampValue(GOColorValue& value) const {
    GTable<double> components;
    value.GetComponents(components);
    // The smaller count keeps the loop inside the table when the value has fewer components than
    // the space. Components beyond the space's count are carried over unlimited: with two
    // colorants (1.2, -0.1, 3) becomes (1, 0, 3).
    const int32_t count = std::min(components.GetCount(), ReadComponentCount());
    for (int32_t i = 0; i < count; ++i)
        components[i] = std::min(1.0, std::max(0.0, components[i]));
    value.Assign(GOColorNValue(components));
}

std::unique_ptr<GOColorValue>
GODeviceNSpace::AdoptValue(std::unique_ptr<GOColorValue> value) const {
    if (!value)
        return nullptr;
    const int32_t count = ReadComponentCount();
    if (value->GetKind() == GOColorValue::kN)
        return value->GetComponentCount() == count ? std::move(value) : nullptr;
    // A value of another kind is judged by its count alone. A CMYK value offered to a space of
    // four colorants becomes an N value with the same four numbers; no colour conversion takes
    // place.
    GTable<double> components;
    value->GetComponents(components);
    if (components.GetCount() != count)
        return nullptr;
    return std::make_unique<GOColorNValue>(components);
}

std::unique_ptr<GOColorValue> GODeviceNSpace::CreateDefaultValue() const {
    GTable<double> components;
    const int32_t count = ReadComponentCount();
    // The initial colour is full tint of every colorant.
    for (int32_t i = 0; i < count; ++i)
        components.Append(1.0);
    return std::make_unique<GOColorNValue>(components);
}

bool GODeviceNSpace::IsEquivalent(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    return other.GetType() == kDeviceN && HasEquivalentDefinition(other);
}

// Compares from cheap to costly: names in order, then the NChannel subtype, then the process part.
// The alternate space and the tint transform play no part here; IsEquivalent is the comparison of
// whole definitions.
bool GODeviceNSpace::IsEqual(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    const auto* deviceN = dynamic_cast<const GODeviceNSpace*>(&other);
    if (other.GetType() != kDeviceN || !deviceN)
        return false;
    GTable<GBuffer> mine, theirs;
    GetColorantNames(mine);
    deviceN->GetColorantNames(theirs);
    if (!SameNameLists(mine, theirs))
        return false;
    if (IsNChannelColorSpace(*this) != IsNChannelColorSpace(other))
        return false;
    const bool nonStandard = HasNonStandardProcess();
    if (nonStandard != other.HasNonStandardProcess())
        return false;
    // Two standard process parts need no closer look.
    if (!nonStandard)
        return true;
    // From here on both spaces have a "Process" dictionary with a name or an array as
    // "ColorSpace", because HasNonStandardProcess answers true only then. The dictionaries can
    // therefore be opened without a further check.
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    GOColorSpaceResource* myProcess =
        factory.GetColorSpaceResource(GADict(GetNChannelProcess()).Get(GName("ColorSpace")), false);
    GOColorSpaceResource* theirProcess = factory.GetColorSpaceResource(
        GADict(other.GetNChannelProcess()).Get(GName("ColorSpace")), false);
    if (!myProcess->IsEqual(*theirProcess))
        return false;
    // The answers of the two calls are not needed: a process part without a "Components" array
    // leaves its table empty, and two empty tables are equal.
    GTable<GBuffer> myComponents, theirComponents;
    GetProcessComponentNames(myComponents);
    other.GetProcessComponentNames(theirComponents);
    return SameNameLists(myComponents, theirComponents);
}

std::unique_ptr<GOColorSpec> GODeviceNSpace::CreateTintValueChecked(const GOColorValue& value) {
    if (value.GetKind() != GOColorValue::kN)
        return nullptr;
    return ResolveThroughTintTransform(value);
}

void GODeviceNSpace::GetColorantNames(GTable<GBuffer>& names) const {
    names.RemoveAll();
    try {
        if (!GetPDFObject().IsValid())
            throw GAExWrongObjectType();
        const GAArray list = GAArray(GetPDFObject()).GetArray(1);
        const int32_t count = list.GetCount();
        for (int32_t i = 0; i < count; ++i)
            names.Append(list.GetName(i).GetValue());
    } catch (const GAException&) {
        // The caller must not be left with the first part of a list that could not be read to its
        // end.
        names.RemoveAll();
        throw GOSimpleException(kCouldNotGetColorantNames);
    }
}

void GODeviceNSpace::SetColorantNames(const GTable<GBuffer>& names) {
    // Dropped before the attempt, so that nothing derived from the old names outlives the edit,
    // even when it fails.
    mDerived.reset();
    try {
        if (!GetPDFObject().IsValid())
            throw GAExWrongObjectType();
        const GAArray array(GetPDFObject());
        const GADoc doc = array.GetDoc();
        // The new list is completed before it takes the place of the old one, so a failure while
        // it is being filled leaves element 1 as it was.
        const GAArray list(doc, GAObjectImp::kCreateDirect);
        for (int32_t i = 0; i < names.GetCount(); ++i)
            list.Append(DeviceNNameObject(doc, names[i]));
        array.Put(1, list);
        mComponentCount = names.GetCount();
    } catch (const GAException&) {
        throw GOSimpleException(kGODeviceNSpaceCouldNotSetColorantNames);
    }
}

// Carries a renaming through all the places that hold colorant names and answers whether anything
// changed. Each stored name is looked up once by its old form, so exchanged names come out right.
// Names that are not in the map stay.
bool GODeviceNSpace::RenameColorants(const GDict<GBuffer, GBuffer>& map) {
    mDerived.reset();
    bool changed = false;
    try {
        if (!GetPDFObject().IsValid())
            throw GAExWrongObjectType();
        const GAArray array(GetPDFObject());
        const GADoc doc = array.GetDoc();
        const GAArray names = array.GetArray(1);
        mComponentCount = names.GetCount();
        const GAObject colorants = GetDeviceNColorants();
        const bool hasColorants = colorants.GetType() == GAObjectImp::kDict;
        for (int32_t i = 0; i < mComponentCount; ++i) {
            // Copied before the element is overwritten, because the definition is looked up by the
            // old name below.
            const GBuffer old = names.GetName(i).GetValue();
            const GBuffer* renamed = map.Find(old);
            if (!renamed)
                continue;
            names.Put(i, DeviceNNameObject(doc, *renamed));
            changed = true;
            if (hasColorants) {
                // The definitions still have their old keys at this point; they are rekeyed only
                // after the lists are done. Element 1 of a Separation array is its own colorant
                // name and has to follow the renaming.
                const GAObject entry = GADict(colorants).Get(DeviceNKey(old));
                if (!entry.IsNull())
                    GAArray(entry).Put(1, DeviceNNameObject(doc, *renamed));
            }
        }
        GADict hints;
        const bool hasHints = GetNChannelMixingHints(hints);
        if (hasHints) {
            if (std::optional<GTable<GBuffer>> order = GetPrintingOrder(hints)) {
                for (int32_t i = 0; i < order->GetCount(); ++i) {
                    if (const GBuffer* renamed = map.Find((*order)[i])) {
                        (*order)[i] = *renamed;
                        changed = true;
                    }
                }
                // The flag may already be set by the name list, in which case the order is written
                // back even if none of its names changed.
                if (changed)
                    SetPrintingOrder(hints, *order);
            }
        }
        const GAObject process = GetNChannelProcess();
        if (process.GetType() == GAObjectImp::kDict &&
            GADict(process).HasKey(GName("Components"))) {
            const GAArray components = GADict(process).GetArray(GName("Components"));
            const int32_t count = components.GetCount();
            for (int32_t i = 0; i < count; ++i) {
                if (const GBuffer* renamed = map.Find(components.GetName(i).GetValue())) {
                    components.Put(i, DeviceNNameObject(doc, *renamed));
                    changed = true;
                }
            }
        }
        // As with the two dictionaries below, the call comes first in the "or", so that it runs
        // even when an earlier step has already set the flag.
        if (hasColorants)
            changed = RekeyDictionary(GADict(colorants), map) || changed;
        if (hasHints) {
            if (std::optional<GADict> solidities = GetSolidities(hints))
                changed = RekeyDictionary(*solidities, map) || changed;
            if (std::optional<GADict> dotGain = GetDotGain(hints))
                changed = RekeyDictionary(*dotGain, map) || changed;
        }
    } catch (const GAException&) {
        throw GOSimpleException(kGODeviceNSpaceCouldNotSetColorantNames);
    }
    return changed;
}

GOColorSpaceResource* GODeviceNSpace::GetColorantSpace(const GBuffer& name) {
    const GAObject colorants = GetDeviceNColorants();
    if (colorants.GetType() != GAObjectImp::kDict)
        return nullptr;
    const GAObject entry = GADict(colorants).Get(DeviceNKey(name));
    if (entry.GetType() != GAObjectImp::kArray)
        return nullptr;
    GOColorSpaceResource* space = GOObjectFactory::Instance()->GetColorSpaceResource(entry, false);
    // A definition of another family is treated like a missing one.
    return space->GetType() == kSeparation ? space : nullptr;
}

void GODeviceNSpace::ReplaceColorantsBySeparations(
    const GDict<GBuffer, GOColorSpaceResource*>& separations) {
    mDerived.reset();
    GDict<GBuffer, GBuffer> renames;
    for (int32_t i = separations.Next(0); i >= 0; i = separations.Next(i + 1)) {
        GBuffer name;
        // An unreadable Separation name raises its exception here, before the definition has been
        // edited.
        separations.ValueAt(i)->GetSeparationName(name);
        renames.Set(separations.KeyAt(i), name);
    }
    // The order matters. If "Spot1" is replaced by a Separation named "Orange", the renaming moves
    // the old definition to the key "Orange", and AddColorant then puts the new one over it. The
    // other way round, the old definition would overwrite the new one.
    RenameColorants(renames);
    for (int32_t i = separations.Next(0); i >= 0; i = separations.Next(i + 1))
        AddColorant(*separations.ValueAt(i));
}

void GODeviceNSpace::AddColorant(GOColorSpaceResource& separation) {
    mDerived.reset();
    GBuffer name;
    // Read outside the try block, so an unreadable name keeps the code of GetSeparationName
    // instead of the one for a failed entry.
    separation.GetSeparationName(name);
    try {
        if (!GetPDFObject().IsValid())
            throw GAExWrongObjectType();
        const GAArray array(GetPDFObject());
        const GADoc doc = array.GetDoc();
        GAObject colorants = GetDeviceNColorants();
        // Creates only the levels that are missing: the attributes at element 4 when the array is
        // shorter than five, then "Colorants" within them. It is fetched again afterwards so that
        // the entry goes into the stored dictionary.
        if (colorants.IsNull()) {
            if (array.GetCount() < 5)
                array.Put(4, GADict(doc, GAObjectImp::kCreateIndirect));
            const GADict attributes = array.GetDict(4);
            if (!attributes.HasKey(GName("Colorants")))
                attributes.Put(GName("Colorants"), GADict(doc, GAObjectImp::kCreateIndirect));
            colorants = attributes.Get(GName("Colorants"));
        }
        GAObject definition = separation.GetPDFObject();
        // The Separation may come from another document, so its definition is brought into this
        // one before the dictionary refers to it.
        definition.MoveToDoc(doc, false);
        GADict(colorants).Put(DeviceNKey(name), definition);
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotSetColorantEntry);
    }
}
