#include "report/values/GrValueToTextVisitor.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GLengthUnits.h"
#include "core/text/GBuffer.h"
#include "core/text/GNumberFormat.h"
#include "core/text/GString.h"
#include "report/values/GrValue.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueColorSpace.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueFileInfo.h"
#include "report/values/GrValueFormat.h"
#include "report/values/GrValueInkCoverage.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueObjectInfo.h"
#include "report/values/GrValueRect.h"
#include "report/values/GrValueReportItemString.h"
#include "report/values/GrValueSize.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"

#include <cmath>

namespace {

// Built on use: texts are not made during static initialisation.
GString Separator() {
    return GString(", ");
}

// With precision -1 a whole number as an integer and any other in the PDF number form;
// otherwise exactly that many decimals.
GString NumberText(double x, int32_t precision) {
    GString text;
    if (precision < 0 && x == 0) {
        text = GString("0");
        return text;
    }
    if (precision < 0 && std::isfinite(x) && x == std::floor(x)) {
        text = GString(GBuffer(x, GBuffer("%.0f")), GAsciiEncodingGet(), true);
        return text;
    }
    AppendNumberText(x, precision, text);
    return text;
}

bool EndsWith(const GBuffer& text, const char* tail) {
    const int32_t n = 3;
    if (text.Length() < n)
        return false;
    for (int32_t i = 0; i < n; ++i) {
        if (text.CStr()[text.Length() - n + i] != tail[i])
            return false;
    }
    return true;
}

} // namespace

namespace GrValueSupport {

GrValueToTextVisitor::GrValueToTextVisitor(GString& output, int32_t precision)
    : mOutput(&output), mPrecision(precision), mTableDepth(0), mUnitDepth(0) {}

GrValueToTextVisitor::~GrValueToTextVisitor() = default;

void GrValueToTextVisitor::Emit(const GString& text) {
    if (mTableDepth == 0) {
        *mOutput = text;
        return;
    }
    *mOutput += text;
    *mOutput += Separator();
}

double GrValueToTextVisitor::ConvertLength(double points, int32_t precision) const {
    if (mUnitDepth <= 0)
        return points;
    const double factor = GetDefaultUnitFactor();
    if (factor == 1.0)
        return points;
    double x = points / factor;
    if (!(std::fabs(x) >= 1.0))
        return x;
    GBuffer text;
    NumberText(x, precision).EncodeInto(text, GAsciiEncodingGet());
    const int32_t length = text.Length();
    if (length < 6 || text.CStr()[length - 6] != '.')
        return x;
    if (EndsWith(text, "001"))
        return GBuffer(text.CStr(), length - 1).ToDouble();
    if (EndsWith(text, "999"))
        return x > 0 ? x + 0.00001 : x - 0.00001;
    return x;
}

void GrValueToTextVisitor::VisitViewingMode(const GrValueViewingMode&) {}

void GrValueToTextVisitor::VisitReportItemString(const GrValueReportItemString& value) {
    GString text;
    value.GetText(text);
    Emit(text);
}

void GrValueToTextVisitor::EnterWithUnit(const GrValueWithUnit&) {
    ++mUnitDepth;
}

void GrValueToTextVisitor::VisitObjectInfo(const GrValueObjectInfo& value) {
    GString text;
    value.GetBox().ToString(text);
    Emit(text);
}

void GrValueToTextVisitor::VisitInkCoverage(const GrValueInkCoverage& value) {
    GString text("Area=");
    text += FormatArea(value.GetArea());
    for (int32_t i = 0; i < value.GetInkCount(); ++i) {
        text += GString("; ");
        text += value.GetInkName(i);
        text += GString("=");
        text += FormatArea(value.GetInkLevel(i));
    }
    *mOutput = text;
}

void GrValueToTextVisitor::VisitFileInfo(const GrValueFileInfo& value) {
    GPathName path;
    path.SetPathString(value.GetPath());
    Emit(path.GetFileName());
}

void GrValueToTextVisitor::VisitColorSpace(const GrValueColorSpace& value) {
    GString text;
    value.GetName(text);
    Emit(text);
}

void GrValueToTextVisitor::VisitSize(const GrValueSize& value) {
    GString text;
    value.Format(text, *this, mPrecision);
    Emit(text);
}

void GrValueToTextVisitor::EnterTable(const GrValueTable&) {
    ++mTableDepth;
    if (mTableDepth < 2)
        return;
    if (!mOutput->IsEmpty())
        *mOutput += Separator();
    *mOutput += GString("[");
}

void GrValueToTextVisitor::VisitComparator(const GrValueComparator& value) {
    Emit(value.GetText());
}

void GrValueToTextVisitor::VisitRect(const GrValueRect& value) {
    GString text;
    value.Format(text, *this, mPrecision);
    Emit(text);
}

void GrValueToTextVisitor::VisitBuffer(const GrValueBuffer& value) {
    GString text;
    GBuffer::DetectAndDecode(value.GetBytes(), text, GTable<GEncoding*>());
    Emit(text);
}

void GrValueToTextVisitor::VisitBool(const GrValueBool& value) {
    Emit(value.GetText());
}

void GrValueToTextVisitor::VisitStringID(const GrValueStringID& value) {
    Emit(value.GetText());
}

void GrValueToTextVisitor::VisitString(const GrValueString& value) {
    Emit(value.GetText());
}

void GrValueToTextVisitor::VisitNumber(const GrValueNumber& value) {
    Emit(NumberText(ConvertLength(value.GetValue(), mPrecision), mPrecision));
}

void GrValueToTextVisitor::VisitEmpty(const GrValueEmpty&) {}

void GrValueToTextVisitor::LeaveWithUnit(const GrValueWithUnit&) {
    if (mUnitDepth == 1) {
        *mOutput += GString(" ");
        *mOutput += GetDefaultUnitAbbreviation();
    }
    --mUnitDepth;
}

void GrValueToTextVisitor::LeaveTable(const GrValueTable&) {
    const int32_t length = mOutput->Encode(GUnicodeEncodingGet()).Length() / 2;
    if (length >= 2 && mOutput->Mid(length - 2, 2) == Separator())
        mOutput->Remove(length - 2, 2);
    if (mTableDepth >= 2)
        *mOutput += GString("]");
    --mTableDepth;
}

} // namespace GrValueSupport

void ValueToText(const GrValue& value, GString& output, int32_t precision) {
    GrValueSupport::GrValueToTextVisitor visitor(output, precision);
    value.Accept(visitor);
}
