#pragma once

#include <cstdint>

// The document model's counted start and end. Every component that needs the model calls the
// pair; only the first start brings up the layers below, the model's message texts and its
// process-wide objects (object factory, scratch document, path support, context stacks), and
// only the last end takes them down. Every model document and object must be gone before the
// last end. Main thread only; the counter is a plain integer.
//
// A start that fails ends, in reverse order, the layers it had started, and does not count: the
// next start tries again.
bool GOLibraryStartup();
void GOLibraryShutdown();
// Starts not yet ended.
int32_t GOGetLibraryStartCount();

// Read by the content generator; the visitors that rewrite form contents set it to 1 for the
// rewrite and restore it afterwards.
void SetContentGenerationFlag(int32_t flag);
int32_t GetContentGenerationFlag();

// The steps of the first start that can fail, in the order they run.
enum GOLibraryStartStep : int32_t {
    kModelStepFoundation = 1,
    kModelStepCodecs,
    kModelStepPDFLayerFirst,
    kModelStepPDFLayerSecond,
    kModelStepXMPLayer,
    kModelStepNativeLayer,
    kModelStepFontLayer,
    kModelStepCount = kModelStepFontLayer,
    // The XMP toolkit with the model's namespaces, after the process-wide objects: it fails by
    // raising GOSimpleException 1119501, and the start is undone.
    kModelStepXMPNamespaces
};

// For tests of failed starts: called before each step above with its number; answering false
// makes that step fail as a lower layer that cannot start does. Null removes the hook.
using GOLibraryStartHook = bool (*)(int32_t step);
void SetLibraryStartHook(GOLibraryStartHook hook);
