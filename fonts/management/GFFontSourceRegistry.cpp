/*
 * Keeps a stack of lookup managers in which an entry not pushed as stand-alone already answers for
 * the one below it too, so a lookup needs only the top. Start and End count their users and make
 * or delete the single registry. Pushing and popping change the stack and the list of file
 * managers together and raise the change count.
 */
#include "fonts/management/GFFontSourceRegistry.h"

#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFParsedStreamManager.h"
#include "fonts/management/GFParsedStreamManagerCombined.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"

namespace {

int32_t gGFFontSourceRegistryStartCount = 0;
GFFontSourceRegistry* gRegistry = nullptr;
// Not reset by End, so a number seen under one registry does not come back under the next.
uint64_t gGFFontSourceRegistryChanges = 0;

} // namespace

void GFFontSourceRegistry::Start() {
    if (gGFFontSourceRegistryStartCount++ > 0)
        return;
    try {
        gRegistry = new GFFontSourceRegistry();
    } catch (...) {
        // Takes the count back, or the next Start would merely count and leave Instance null.
        gGFFontSourceRegistryStartCount = 0;
        throw;
    }
}

void GFFontSourceRegistry::End() {
    if (gGFFontSourceRegistryStartCount == 0 || --gGFFontSourceRegistryStartCount > 0)
        return;
    delete gRegistry;
    gRegistry = nullptr;
}

GFFontSourceRegistry* GFFontSourceRegistry::Instance() {
    return gRegistry;
}

GFFontSourceRegistry::GFFontSourceRegistry()
    : mDefaultFileManager(new GFFileManager()), mDefaultManager(new GFParsedStreamManager()) {
    ++gGFFontSourceRegistryChanges;
}

uint64_t GFFontSourceRegistry::GetChangeCount() {
    return gGFFontSourceRegistryChanges;
}

GFFontSourceRegistry::~GFFontSourceRegistry() {
    // Newest first, as they would have been popped.
    while (mStack.GetCount() > 0)
        Pop();
    mDefaultManager.Reset();
    mDefaultFileManager.reset();
}

GSmartPtr<GFParsedStreamManager> GFFontSourceRegistry::GetParsedStreamManager() const {
    return mStack.GetCount() > 0 ? mStack[mStack.GetCount() - 1] : mDefaultManager;
}

void GFFontSourceRegistry::PushFileManager(std::unique_ptr<GFFileManager> manager,
                                           bool standAlone) {
    // The plain pointer has to be taken before the move below empties manager.
    GFFileManager* files = manager.get();
    GSmartPtr<GFParsedStreamManager> fileBased(new GFParsedStreamManagerFiles(std::move(manager)));
    GSmartPtr<GFParsedStreamManager> pushed = fileBased;
    // Pushing A and then B leaves A and B-before-A on the stack. A stand-alone C on top hides
    // both, and popping it brings B-before-A back.
    if (!standAlone && mStack.GetCount() > 0)
        pushed = GSmartPtr<GFParsedStreamManager>(
            new GFParsedStreamManagerCombined(fileBased, mStack[mStack.GetCount() - 1]));
    mStack.Append(pushed);
    mFileManagers.Append(files);
    ++gGFFontSourceRegistryChanges;
}

void GFFontSourceRegistry::Pop() {
    if (mStack.GetCount() > 0)
        mStack.RemoveLast();
    // Each push appends one entry to both tables, so removing the last of both keeps them in step.
    if (mFileManagers.GetCount() > 0)
        mFileManagers.RemoveLast();
    ++gGFFontSourceRegistryChanges;
}
