/*
 * Turns a stored PDF boolean into a flag and writes the flag back as one.
 */
#include "report/database/GrAllowSignOff.h"

#include "pdf/objects/GABool.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"

// The tests run left to right, so GABool is built only from a valid boolean object.
GrAllowSignOff::GrAllowSignOff(const GAObject& stored)
    : mAllowed(stored.IsValid() && stored->AsBool() && GABool(stored).GetValue()) {}

GrAllowSignOff::~GrAllowSignOff() = default;

GAObject GrAllowSignOff::Write(const GADoc& document) const {
    return GABool(document, mAllowed, GAObjectImp::kCreateDirect);
}
