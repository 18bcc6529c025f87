/*
 * Keeps one hook for the whole process and hands it to whoever reports a version change. Get falls
 * back on a static object whose methods do nothing, so callers need no null test, and Install
 * swaps the pointer without deleting either hook.
 */
#include "model/GODocumentVersionHook.h"

void GODocumentVersionHook::HeaderVersionForced(const GADoc&, bool) {}

void GODocumentVersionHook::VersionChanged(const GADoc&, int32_t, int32_t) {}

void GODocumentVersionHook::VersionUnchanged(const GADoc&) {}

namespace {

GODocumentVersionHook* gInstalledVersionHook = nullptr;

} // namespace

GODocumentVersionHook& GODocumentVersionHook::Get() {
    static GODocumentVersionHook silentHook;
    return gInstalledVersionHook != nullptr ? *gInstalledVersionHook : silentHook;
}

GODocumentVersionHook* GODocumentVersionHook::Install(GODocumentVersionHook* hook) {
    GODocumentVersionHook* previous = gInstalledVersionHook;
    gInstalledVersionHook = hook;
    return previous;
}
