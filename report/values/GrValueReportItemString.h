#pragma once

#include "report/values/GrReportItemString.h"
#include "report/values/GrValue.h"

class GString;

// A report message with its grouped values, as a stored report carries it.
class GrValueReportItemString : public GrValue {
public:
    GrValueReportItemString() = default;
    ~GrValueReportItemString() override;

    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& target) const override;
    // Any two are equal and share one entry of a record's value table.
    uint32_t Hash() const override { return 0; }
    bool Equals(const GrValue& other) const override;
    bool Less(const GrValue& other) const override;
    int32_t GetType() const override { return kReportItemString; }
    void Accept(GrValueVisitor& visitor) const override;

    void GetText(GString& out) const;
    const GrReportItemString& GetItem() const { return mItem; }

private:
    GrReportItemString mItem;
};
