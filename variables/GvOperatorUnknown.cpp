/*
 * Carries a type id through cloning and names it in the exception thrown on evaluation.
 */
#include "variables/GvOperatorUnknown.h"

#include "variables/GvException.h"
#include "variables/GvMessages.h"

GvOperatorUnknown::GvOperatorUnknown(const GName& type) : mType(type) {}

GvOperatorUnknown::~GvOperatorUnknown() = default;

GvResultValue& GvOperatorUnknown::Evaluate(GvResultValue&, GvEnvironment&, GvArguments&) {
    throw GvException(kGvUnknownOperator, mType);
}

// The id is passed on because the class alone does not tell which type it stands for.
GAutoPtr<GvOperator> GvOperatorUnknown::Clone() const {
    return GAutoPtr<GvOperator>(new GvOperatorUnknown(mType));
}

bool GvOperatorUnknown::ReadData(const _xmlNode*, int32_t) {
    return true;
}
