#pragma once

class GADoc;

// The process-wide document in which objects that belong to no document yet are created. Its
// own counter: the first request after the first initialisation creates it, the last
// termination closes it.
GADoc GetSharedScratchDoc();
void InitializeScratchDoc();
void TerminateScratchDoc();
