#pragma once

#include "core/memory/GSharedObject.h"
#include "model/elements/GOCalibratedColorSpace.h"

// An ICCBased space: [/ICCBased stream], the stream holding the profile with "N" components,
// optionally "Alternate", "Range" and "Metadata". The component count and the alternate space
// are read once and kept; everything else is read when asked for.
class GOICCSpace : public GOCalibratedColorSpace {
public:
    static constexpr int32_t kKind = 61;
    // The most components a space may declare: the colorant limit of DeviceN. A larger "N" is
    // refused rather than answered with tables of its size.
    static constexpr int32_t kMaxComponents = 32;

    explicit GOICCSpace(const GAObject& object) : GOCalibratedColorSpace(object) {}
    ~GOICCSpace() override;

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;
    // ICC values are never clamped.
    void ClampValue(GOColorValue&) const override {}
    // Null (the value gone) unless its component count is N; an N value as it is; any other
    // value's components in a new N value.
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override;
    // N components, all 0.
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override;
    bool IsEquivalent(const GOColorSpaceResource& other) const override;
    // Equal counts and nearly equal ranges, then equivalent arrays apart from "Alternate",
    // "Metadata" and "Range". Failures to read counts and ranges pass.
    bool IsEqual(const GOColorSpaceResource& other) const override;
    ColorSpaceType GetType() const override { return kICCBased; }
    // "N", read once; a failure (element 1 no stream, "N" missing, no number, or not between 1
    // and kMaxComponents) raises GOSimpleException 1112009 and is tried again next time.
    int32_t GetComponentCount() override { return ReadComponentCount(); }
    // The pairs of "Range", else those of a Lab alternate ((0, 100), (-128, 127), (-128, 127))
    // for three components, else N times (0, 1). Any failure, a short "Range" too, raises
    // GOSimpleException 1112015.
    int32_t GetComponentRanges(GTable<double>& ranges) override;
    // "Alternate" when present (one that is or leads back to this space counts as absent),
    // else the space the profile header names, else DeviceGray, DeviceRGB or DeviceCMYK by N;
    // GOSimpleException 1112022 for any other N. Kept once found; borrowed.
    GOColorSpaceResource* GetICCAlternate() override { return FindAlternate(); }

private:
    GOICCSpace(const GOICCSpace& source, GOCloneStrategy& strategy)
        : GOCalibratedColorSpace(source, strategy) {}

    int32_t ReadComponentCount() const;
    int32_t ReadRanges(GTable<double>& ranges) const;
    GOColorSpaceResource* FindAlternate() const;
    // Whether following "Alternate" from the entry through ICCBased arrays comes back to this
    // space's array (or goes round in another circle).
    bool LeadsBackHere(const GAObject& alternate) const;

    // Caches filled on first use; the space's answers do not change through them.
    mutable GSharedObject<GOColorSpaceResource> mAlternate;
    mutable int32_t mComponentCount = -1;
};
