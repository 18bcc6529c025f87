/*
 * Implements the value that carries nothing: reading ignores its argument, writing returns a
 * default-constructed object, and ordering is left wholly to KindLess.
 */
#include "report/values/GrValueEmpty.h"

#include "pdf/objects/GAObject.h"
#include "report/values/GrValueVisitor.h"

GrValueEmpty::~GrValueEmpty() = default;

void GrValueEmpty::Read(const GAObject&) {}

GAObject GrValueEmpty::Write(const GADoc&) const {
    return GAObject();
}

bool GrValueEmpty::Less(const GrValue& other) const {
    return KindLess(other);
}

void GrValueEmpty::Accept(GrValueVisitor& visitor) const {
    visitor.VisitEmpty(*this);
}
