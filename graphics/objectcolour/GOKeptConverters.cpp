/*
 * Reuses ICC converters between conversions through one process-wide set of four slots. Run asks
 * Obtain for a converter and applies it to the components; Obtain builds a key from the
 * conversion, searches the slots, and goes to the factory only on a miss. Searching and keeping
 * both compare the factories' cache generation with the one stored, and empty the slots when it
 * has changed.
 */
#include "graphics/objectcolour/GOKeptConverters.h"

#include "core/containers/GTable.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCConverterFactory.h"

namespace {

// Lab and XYZ are left out here because KeepsKinds accepts them only in certain directions.
bool IsKeptFamily(int32_t kind) {
    switch (kind) {
    case kGCDeviceGray:
    case kGCDeviceRGB:
    case kGCDeviceCMYK:
    case kGCICCBasedGray:
    case kGCICCBasedRGB:
    case kGCICCBasedCMYK:
        return true;
    default:
        return false;
    }
}

// Profiles are compared by address, not content, so two separately loaded copies of one profile
// count as different. Transfer functions, undercolor removal and black generation are not part of
// the key, as they are handed over at each run.
bool SameKey(const GOKeptConverters::Key& a, const GOKeptConverters::Key& b) {
    return a.mSourceKind == b.mSourceKind && a.mTargetKind == b.mTargetKind &&
           a.mSource.Get() == b.mSource.Get() && a.mTarget.Get() == b.mTarget.Get() &&
           a.mDeviceLink.Get() == b.mDeviceLink.Get() && a.mIntent == b.mIntent &&
           a.mBlackPointCompensation == b.mBlackPointCompensation &&
           a.mFullPrecision == b.mFullPrecision;
}

} // namespace

bool GOKeptConverters::KeepsKinds(int32_t sourceKind, int32_t targetKind) {
    // An ICC-based Lab target is reached by the same link as the device targets, and the engine's
    // XYZ space by the link into the XYZ profile; a Lab source into gray takes extra steps
    // through the XYZ profile, so sources stay with the families and XYZ.
    if (IsKeptFamily(sourceKind))
        return IsKeptFamily(targetKind) || targetKind == kGCICCBasedLab || targetKind == kGCXYZ;
    // XYZ to XYZ is refused, and so is a Lab source for whatever target.
    return sourceKind == kGCXYZ && (IsKeptFamily(targetKind) || targetKind == kGCICCBasedLab);
}

namespace {

// Size of the stack buffer for one converted colour; targets with more components take the table
// path.
constexpr int32_t kGOKeptConvertersMaxComponents = 32;

// The converter on the components as a request runs it.
GOEngineConversionResult RunKeptConverterOn(GTable<double>& out, GCConverter& converter,
                                            const GTable<double>& components,
                                            const GOKeptConverters::Conversion& conversion) {
    // The converter calls take a table by reference, so an empty one stands in when the conversion
    // gives none.
    static const GCTransferTable* const kNoTransfer = new GCTransferTable;
    const GCTransferTable& transfer = conversion.mTransfer ? *conversion.mTransfer : *kNoTransfer;
    // Having no effect is not enough: three components for a CMYK target still go through the
    // converter, since out would otherwise have three values instead of four.
    if (!converter.HasEffect(transfer) &&
        components.GetCount() == conversion.mTarget->GetComponentCount()) {
        out = components;
        return kGOEngineUnchanged;
    }
    // One colour straight into a buffer of its own where the converter offers that, with no
    // tables of the converter's in between.
    double colour[kGOKeptConvertersMaxComponents];
    const int32_t inComponents = conversion.mSource->GetComponentCount();
    const int32_t outComponents = conversion.mTarget->GetComponentCount();
    // The count must match because the converter is told to read inComponents values from the raw
    // elements, and the limit of 32 keeps its writes inside the buffer. When ConvertColors returns
    // false, the table path below takes over.
    if (inComponents > 0 && components.GetCount() == inComponents && outComponents > 0 &&
        outComponents <= kGOKeptConvertersMaxComponents &&
        converter.ConvertColors(components.GetElements(), inComponents, 1, transfer, colour,
                                outComponents)) {
        out.RemoveAll();
        out.AppendArray(colour, outComponents);
        return kGOEngineConverted;
    }
    // Emptied before the components are read, so out must not be the same table as components.
    out = GTable<double>();
    converter.Convert(components, transfer, conversion.mUndercolorRemoval,
                      conversion.mBlackGeneration, out);
    return kGOEngineConverted;
}

// The profile a side of the key names: the XYZ profile of the settings for the engine's XYZ
// space (the one the factory takes for it), else the side's own.
GSharedObject<GCICCProfile> KeyProfileOf(const GCColorSpace& space,
                                         const GSharedObject<GCICCProfile>& profile) {
    // Putting the settings' XYZ profile into the key means that a change of that profile leads to
    // another converter.
    if (space.GetType() != kGCXYZ)
        return profile;
    const GCColorManipulation* settings = GCColorManipulation::Instance();
    if (!settings)
        throw GCSimpleException(GCException::kNoXYZProfile);
    return settings->GetXYZProfile();
}

} // namespace

GOEngineConversionResult GOKeptConverters::Run(GTable<double>& out,
                                               const GTable<double>& components,
                                               const Conversion& conversion) {
    // Held by value, so the converter stays alive during the run even if its slot is refilled.
    const GSmartPtr<GCConverter> converter = Obtain(conversion, components);
    if (converter.IsNull()) {
        out = GTable<double>();
        return kGOEngineNotConverted;
    }
    return RunKeptConverterOn(out, *converter, components, conversion);
}

GSmartPtr<GCConverter> GOKeptConverters::Obtain(const Conversion& conversion,
                                                const GTable<double>& components) {
    GCConverterFactory* factory = GCDefaultConverterFactory::Instance();
    if (!factory)
        throw GCSimpleException(GCException::kEngineUnavailable);
    Key key;
    key.mSourceKind = conversion.mSource->GetType();
    key.mTargetKind = conversion.mTarget->GetType();
    key.mSource = KeyProfileOf(*conversion.mSource, conversion.mSourceProfile);
    key.mTarget = KeyProfileOf(*conversion.mTarget, conversion.mTargetProfile);
    key.mDeviceLink = conversion.mDeviceLink;
    key.mIntent = conversion.mIntent;
    key.mBlackPointCompensation = conversion.mBlackPointCompensation;
    key.mFullPrecision = conversion.mFullPrecision;
    GOKeptConverters& kept = Instance();
    // On a hit the components are not looked at; they only go into the request that makes a
    // converter the first time.
    if (const GSmartPtr<GCConverter>* held = kept.FindHeld(key))
        return *held;
    const GCSourceObjectInfo info(conversion.mObjectType, components, *conversion.mSource,
                                  conversion.mSourceProfile);
    GCConversionRequest request(info, *conversion.mTarget, conversion.mTargetProfile,
                                conversion.mIntent);
    if (!conversion.mDeviceLink.IsNull())
        request.SetDeviceLink(conversion.mDeviceLink);
    request.SetBlackPointCompensation(conversion.mBlackPointCompensation);
    request.SetFullPrecision(conversion.mFullPrecision);
    GSmartPtr<GCConverter> made;
    factory->CreateICCConverter(made, request);
    // A null result is not kept, so the next call for the same conversion asks the factory again.
    if (!made.IsNull())
        kept.Keep(key, made);
    return made;
}

GOKeptConverters& GOKeptConverters::Instance() {
    static GOKeptConverters* const kept = new GOKeptConverters;
    return *kept;
}

// Any difference in the generation counts, not just a higher one. Resetting the slots also
// releases the profiles their keys hold.
void GOKeptConverters::DropIfStale() {
    const uint64_t generation = GCConverterFactory::GetCacheGeneration();
    if (generation == mGeneration)
        return;
    for (Slot& slot : mSlots)
        slot = Slot();
    mNext = 0;
    mGeneration = generation;
}

// The pointer is borrowed from the slot and holds only until that slot is refilled or dropped as
// stale.
GCConverter* GOKeptConverters::Find(const Key& key) {
    const GSmartPtr<GCConverter>* held = FindHeld(key);
    return held ? held->Get() : nullptr;
}

const GSmartPtr<GCConverter>* GOKeptConverters::FindHeld(const Key& key) {
    DropIfStale();
    for (Slot& slot : mSlots) {
        // Unused slots carry a default key, which could equal a real one, so the converter is
        // tested first.
        if (!slot.mConverter.IsNull() && SameKey(slot.mKey, key))
            return &slot.mConverter;
    }
    return nullptr;
}

// Does not look for the key among the slots, so it should follow a failed search, as in Obtain.
// Stale slots go first, which also restarts the filling at slot 0.
void GOKeptConverters::Keep(const Key& key, const GSmartPtr<GCConverter>& converter) {
    DropIfStale();
    if (converter.IsNull())
        return;
    Slot& slot = mSlots[mNext];
    slot.mKey = key;
    slot.mConverter = converter;
    // After slot 3 comes (3 + 1) % 4 = 0, so a fifth converter replaces the first. A hit does not
    // move a slot, so age counts from keeping, not from last use.
    mNext = (mNext + 1) % kSlots;
}
