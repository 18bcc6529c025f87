#pragma once

#include "core/containers/GSubjectT.h"

// The process-wide action-list debugger a host process may install; this program installs none,
// so editors offer no debugging.
GSubjectT<>* GetActionListDebugger();
