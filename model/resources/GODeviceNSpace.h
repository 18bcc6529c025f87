#pragma once

#include "model/resources/GOSpecialColorSpace.h"

#include <memory>

class GADict;

// A DeviceN space, [/DeviceN names alternate tintTransform attributes]: one component per name
// of the names array, with the attributes dictionary (NChannel subtype, colorant definitions,
// process space and mixing hints) when the array has exactly five elements.
class GODeviceNSpace : public GOSpecialColorSpace {
public:
    static constexpr int32_t kKind = 68;

    explicit GODeviceNSpace(const GAObject& array) : GOSpecialColorSpace(array) {}
    ~GODeviceNSpace() override;

    const GOObjectKindSet& GetKindSet() const override;
    // The copy starts without alternate and tint transform but keeps the component count.
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    // Visits the space with the space on the context stack, then each colorant's Separation
    // space once per walk; a replaced colorant space makes a replacement of this space.
    void Process(GOVisitor& visitor) override;
    // Each component into [0, 1].
    void ClampValue(GOColorValue& value) const override;
    // An N value with one component per colorant as it is; another value's components in a new
    // N value when there is one per colorant; null (the value gone) otherwise.
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override;
    // Every colorant at 1.
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override;
    // Equivalent arrays; an object-layer failure answers false.
    bool IsEquivalent(const GOColorSpaceResource& other) const override;
    // The same colorant names, both NChannel or neither, and the same process colorants (their
    // process spaces equal when either names non-standard ones). Failures pass.
    bool IsEqual(const GOColorSpaceResource& other) const override;
    ColorSpaceType GetType() const override { return kDeviceN; }
    // The length of the names array, kept once it is not 0; GOSimpleException 1112009 when it
    // cannot be read.
    int32_t GetComponentCount() override;
    // N times (0, 1).
    int32_t GetComponentRanges(GTable<double>& ranges) override;
    // An N value of one component per colorant through the tint transform into the alternate
    // space, then through that space's alternates; null for other values.
    std::unique_ptr<GOColorSpec> CreateTintValueChecked(const GOColorValue& value) override;

    void GetColorantNames(GTable<GBuffer>& names) const override;
    // A new names array; the component count follows, nothing else is adjusted.
    void SetColorantNames(const GTable<GBuffer>& names) override;
    // Renames in the names array, the colorant definitions (their keys and the Separation arrays
    // under them), the printing order, the process components and the solidity and dot-gain
    // keys. Failures raise GOSimpleException 1112012; changes made before stay.
    bool RenameColorants(const GDict<GBuffer, GBuffer>& map) override;
    // The Separation space of the colorant's entry in the colorant definitions, else null.
    GOColorSpaceResource* GetColorantSpace(const GBuffer& name) override;

    // Renames each listed colorant to the colorant of its Separation space and enters that space
    // into the colorant definitions.
    void ReplaceColorantsBySeparations(const GDict<GBuffer, GOColorSpaceResource*>& separations);
    // Enters the Separation space under its colorant name into the colorant definitions, making
    // attributes and definitions (new indirect dictionaries) when the space has none. Failures
    // raise GOSimpleException 1112028.
    void AddColorant(GOColorSpaceResource& separation);

    // What a conversion derives from the space's colorants for the colours that follow, kept
    // with the space and freed with it (the space is used from one thread at a time); a clone
    // starts without. Dropped when the colorants are set or renamed through the space; the
    // holder checks the rest of the definition it derived from before it uses it.
    class Derived {
    public:
        virtual ~Derived();
    };
    Derived* GetDerived() const { return mDerived.get(); }
    void SetDerived(std::unique_ptr<Derived> derived) const { mDerived = std::move(derived); }

private:
    GODeviceNSpace(const GODeviceNSpace& source, GOCloneStrategy& strategy)
        : GOSpecialColorSpace(source, strategy), mComponentCount(source.mComponentCount) {}

    int32_t ReadComponentCount() const;

    // 0 while not known.
    mutable int32_t mComponentCount = 0;
    mutable std::unique_ptr<Derived> mDerived;
};

// Moves the entries of the dictionary from the map's old keys to its new keys in two passes, so
// that keys swapped by the map both survive; true when an entry moved. Failures pass.
bool RekeyDictionary(const GADict& dict, const GDict<GBuffer, GBuffer>& map);
