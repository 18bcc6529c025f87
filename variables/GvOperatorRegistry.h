#pragma once

#include "variables/GvOperator.h"

#include "core/containers/GDict.h"

// The process-wide table from operator type id to the prototype that operators of that type are
// cloned from. It owns its prototypes.
using GvOperatorRegistry = GDict<GName, GvOperator*>;

void CreateOperatorRegistry();
// Null before CreateOperatorRegistry and after DestroyOperatorRegistry.
GvOperatorRegistry* GetOperatorRegistry();
void DestroyOperatorRegistry();

// Takes the operator over and files it under its own type id (replacing an earlier one).
void RegisterPrototype(GvOperatorRegistry& registry, GAutoPtr<GvOperator> prototype);
// The same under the given id, whatever the operator's own id.
void RegisterPrototypeAs(GvOperatorRegistry& registry, const GName& id,
                         GAutoPtr<GvOperator> prototype);

// A clone of the registered prototype; for an unregistered id an unknown operator that keeps
// the id and its data. Never fails for an unknown id.
GAutoPtr<GvOperator> CreateOperator(const GName& id);
GvNode CreateOperatorNode(const GName& id);

GvNode CreateAddOperator();
GvNode CreateBeginsWithOperator();
GvNode CreateContainsOperator();
GvNode CreateDivideOperator();
GvNode CreateEndsWithOperator();
GvNode CreateEqualsOperator();
GvNode CreateGreaterThanOperator();
GvNode CreateIfOperator();
GvNode CreateLessThanOperator();
GvNode CreateMatchRegExpOperator();
GvNode CreateModuloOperator();
GvNode CreateMultipleOfOperator();
GvNode CreateMultiplyOperator();
GvNode CreateNotOperator();
GvNode CreateSubtractOperator();

// Fills the registry with the 29 built-in operators and the legacy ids older files carry.
void RegisterOperators();
