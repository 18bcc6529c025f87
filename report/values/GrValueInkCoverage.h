#pragma once

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "report/values/GrValue.h"

#include <cstdint>

// An area in square points with one coverage level per ink, in order.
class GrValueInkCoverage : public GrValue {
public:
    struct Ink {
        GString mName;
        double mLevel;
    };

    GrValueInkCoverage() : mArea(0) {}
    GrValueInkCoverage(double area, const GTable<Ink>& inks) : mArea(area), mInks(inks) {}
    ~GrValueInkCoverage() override;

    // "Area", then one ink per element of "Names" with the level at the same place of
    // "Levels".
    void Read(const GAObject& stored) override;
    // An indirect dictionary.
    GAObject Write(const GADoc& target) const override;
    // Independent of the inks' order.
    uint32_t Hash() const override;
    bool Equals(const GrValue& other) const override;
    bool Less(const GrValue& other) const override;
    int32_t GetType() const override { return kInkCoverage; }
    void Accept(GrValueVisitor& visitor) const override;

    double GetArea() const { return mArea; }
    int32_t GetInkCount() const { return mInks.GetCount(); }
    const GString& GetInkName(int32_t index) const { return mInks[index].mName; }
    double GetInkLevel(int32_t index) const { return mInks[index].mLevel; }

private:
    double mArea;
    GTable<Ink> mInks;
};
