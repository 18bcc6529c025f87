#pragma once

#include "core/containers/GObservedTree.h"
#include "core/memory/GSharedObject.h"

class GfmFileBase;

// The observed tree of a file database: every node but the root holds one entry.
using GfmFileTree = GObservedTree<GSharedObject<GfmFileBase>>;
