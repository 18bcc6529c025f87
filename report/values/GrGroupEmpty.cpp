#include "report/values/GrGroupEmpty.h"

#include "core/text/GString.h"
#include "pdf/objects/GAObject.h"

GrGroupEmpty::~GrGroupEmpty() = default;

GrValueGroupPtr GrGroupEmpty::CreateEmpty() const {
    return GrValueGroupPtr(new GrGroupEmpty());
}

GrValueGroupPtr GrGroupEmpty::Clone() const {
    return GrValueGroupPtr(new GrGroupEmpty());
}

void GrGroupEmpty::Add(GrValue*, int32_t) {}

void GrGroupEmpty::GetText(GString& out) const {
    out.Clear();
}

void GrGroupEmpty::Read(const GAObject&) {}

GAObject GrGroupEmpty::Write(const GADoc&) const {
    return GAObject();
}
