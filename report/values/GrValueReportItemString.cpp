#include "report/values/GrValueReportItemString.h"

#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"
#include "report/values/GrValueVisitor.h"

GrValueReportItemString::~GrValueReportItemString() = default;

void GrValueReportItemString::Read(const GAObject& stored) {
    mItem.Read(stored);
}

GAObject GrValueReportItemString::Write(const GADoc& target) const {
    return mItem.Write(target);
}

bool GrValueReportItemString::Equals(const GrValue& other) const {
    return other.GetType() == kReportItemString;
}

bool GrValueReportItemString::Less(const GrValue& other) const {
    return other.GetType() != kReportItemString && KindLess(other);
}

void GrValueReportItemString::Accept(GrValueVisitor& visitor) const {
    visitor.VisitReportItemString(*this);
}

void GrValueReportItemString::GetText(GString& out) const {
    mItem.GetText(out);
}
