#pragma once

// The foundation's module initialisation: makes, completes and initialises the record of every
// foundation class, interface and exception in a fixed order (which registers the pack indices
// 64 to 73 and reads the file-time setting), once. A failing record ends the run with false;
// the next call starts again, and the records done before pass at once. Called on the main
// thread before any foundation thread exists; every module of the server stack calls it first.

#include "ZQTypes/zq_types.h"

// Exported for modules that find it by name.
extern "C" __attribute__((visibility("default"))) bool __ZQ_INITIALIZATION_FUNCTION_zqtypes__();

// One run over the records; true when every one initialised.
bool ZQ_InitializeTypeClasses();
// The records in the order they are initialised (183), each made and completed when asked for;
// none past the end.
ZQ_TUInt32 ZQ_InitializationRecordCount();
ZQ_TClassInfo* ZQ_InitializationRecord(ZQ_TUInt32 position);
