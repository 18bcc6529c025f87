/*
 * Keeps a byte string, read from and written to a PDF name, and compares it by its bytes once the
 * type codes match.
 */
#include "report/values/GrValueBuffer.h"

#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "report/values/GrValueVisitor.h"

GrValueBuffer::~GrValueBuffer() = default;

void GrValueBuffer::Read(const GAObject& stored) {
    GAName(stored).GetValue(mBytes);
}

GAObject GrValueBuffer::Write(const GADoc& target) const {
    return GAName(target, mBytes, 0);
}

bool GrValueBuffer::Equals(const GrValue& other) const {
    return other.GetType() == kBuffer && static_cast<const GrValueBuffer&>(other).mBytes == mBytes;
}

bool GrValueBuffer::Less(const GrValue& other) const {
    // By type code a buffer (5) comes after each bool (4) and before each rectangle (6), whatever
    // its bytes.
    if (other.GetType() != kBuffer)
        return KindLess(other);
    return mBytes < static_cast<const GrValueBuffer&>(other).mBytes;
}

void GrValueBuffer::Accept(GrValueVisitor& visitor) const {
    visitor.VisitBuffer(*this);
}
