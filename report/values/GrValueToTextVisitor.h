#pragma once

#include "report/values/GrValueVisitor.h"

#include <cstdint>

class GrValue;
class GString;

namespace GrValueSupport {

// Turns a value into the text that replaces a placeholder of a report message. At the outermost
// level a text replaces the output; inside a table each text is appended with ", ", and nested
// tables are bracketed. Lengths inside a value with unit are shown in the preferred unit.
class GrValueToTextVisitor : public GrValueVisitor {
public:
    // Precision -1 is automatic.
    GrValueToTextVisitor(GString& output, int32_t precision);
    ~GrValueToTextVisitor() override;

    void VisitViewingMode(const GrValueViewingMode& value) override;
    void VisitReportItemString(const GrValueReportItemString& value) override;
    void EnterWithUnit(const GrValueWithUnit& value) override;
    void VisitObjectInfo(const GrValueObjectInfo& value) override;
    void VisitInkCoverage(const GrValueInkCoverage& value) override;
    void VisitFileInfo(const GrValueFileInfo& value) override;
    void VisitColorSpace(const GrValueColorSpace& value) override;
    void VisitSize(const GrValueSize& value) override;
    void EnterTable(const GrValueTable& value) override;
    void VisitComparator(const GrValueComparator& value) override;
    void VisitRect(const GrValueRect& value) override;
    void VisitBuffer(const GrValueBuffer& value) override;
    void VisitBool(const GrValueBool& value) override;
    void VisitStringID(const GrValueStringID& value) override;
    void VisitString(const GrValueString& value) override;
    void VisitNumber(const GrValueNumber& value) override;
    void VisitEmpty(const GrValueEmpty& value) override;
    void LeaveWithUnit(const GrValueWithUnit& value) override;
    void LeaveTable(const GrValueTable& value) override;

    // A length in points as it is shown: inside a value with unit in the preferred unit, with
    // conversion noise (x.xxxxx001, x.xxxxx999) rounded away.
    double ConvertLength(double points, int32_t precision) const;

private:
    void Emit(const GString& text);

    GString* mOutput;
    int32_t mPrecision;
    int32_t mTableDepth;
    int32_t mUnitDepth;
};

} // namespace GrValueSupport

// The text of a value; precision -1 is automatic.
void ValueToText(const GrValue& value, GString& output, int32_t precision);
