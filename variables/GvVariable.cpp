/*
 * Builds variables so that a new one and a copy each start with a graph object of their own;
 * GetGraph dereferences that handle unchecked, so Graph must never be set to null.
 */
#include "variables/GvVariable.h"

#include "variables/GvVariableTypes.h"

#include "core/localization/GLengthUnits.h"

GvVariable::GvVariable()
    : SourceType(kGvSourceTypeInline), SourceVersion(1), ResultType(GvVariableTypes::kNumber),
      DefaultUnit(GetUnitAbbreviation(0)), Graph(new GvOperatorGraph()) {}

GvVariable::GvVariable(const GvVariable& other)
    : Name(other.Name), UserReadableName(other.UserReadableName), Description(other.Description),
      SourceType(other.SourceType), SourceVersion(other.SourceVersion),
      ResultType(other.ResultType), DefaultUnit(other.DefaultUnit),
      Graph(new GvOperatorGraph(*other.Graph)) {}

GvVariable::~GvVariable() = default;
