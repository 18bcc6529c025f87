/*
 * Collects the variables a message parser reports and ignores its text and errors.
 */
#include "report/values/GrVariableInfoParser.h"

#include "report/values/GrVariableInfo.h"

void GrVariableInfoParser::OnVariable(const GName& key, std::unique_ptr<GrVariableInfo> info) {
    // The info of a repeated key is freed here by its unique_ptr.
    if (mVariables.Find(key))
        return;
    // Ownership is released only after Set has returned, so an exception from Set does not leak
    // the info.
    mVariables.Set(key, info.get());
    info.release();
}

void GrVariableInfoParser::OnText(const GString&) {}

void GrVariableInfoParser::OnError(int32_t) {}
