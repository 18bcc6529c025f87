#pragma once

// The report library's counted start and end. Only the first start brings up the document model
// and registers the report texts, and only the last end takes the model down; nested pairs are
// harmless. A start that fails does not count, so the next one tries again. Main thread only.
bool GrLibraryInit();
bool GrLibraryExit();
