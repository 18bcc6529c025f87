#pragma once

class GExceptionContext;

// Pushes an entry of the caller's own kind; the stack owns it from then on (even when the push
// fails, the entry is deleted). PopExceptionContext removes it.
void PushExceptionContextEntry(GExceptionContext* entry);
