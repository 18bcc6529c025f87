#pragma once

#include "variables/GvOperator.h"

#include "core/containers/GDict.h"

// The process-wide table from environment id to the prototype an operator engine clones when an
// operator first asks for that environment. It owns its prototypes. Environments bound to one
// engine (the variable environment) are never filed here.
using GvEnvironmentRegistry = GDict<GName, GvEnvironment*>;

void CreateEnvironmentRegistry();
// Null before CreateEnvironmentRegistry and after DestroyEnvironmentRegistry.
GvEnvironmentRegistry* GetEnvironmentRegistry();
void DestroyEnvironmentRegistry();

// Takes the environment over and files it under its own type id (replacing an earlier one).
void RegisterPrototype(GvEnvironmentRegistry& registry, GAutoPtr<GvEnvironment> prototype);

// A clone of the registered prototype; empty when the id is not registered or there is no
// registry.
GAutoPtr<GvEnvironment> CreateEnvironment(const GName& id);
