/*
 * Keeps one process-wide saver in a static slot that also records whether the process owns it.
 * Instance fills an empty slot with an owned default, SetInstance replaces the content, and the
 * slot's destructor deletes an owned saver.
 */
#include "visitors/services/GotPageContentSaver.h"

#include "model/GOPage.h"

namespace {

// Deletes an owned saver when the process ends.
struct PageContentSaverSlot {
    GotPageContentSaver* saver = nullptr;
    bool owned = false;
    ~PageContentSaverSlot() {
        if (owned)
            delete saver;
    }
};

PageContentSaverSlot gPageContentSaverSlot;

} // namespace

GotPageContentSaver::~GotPageContentSaver() = default;

void GotPageContentSaver::SaveContent(GOPage* page) {
    if (page != nullptr)
        page->CommitContent(true);
}

GotPageContentSaver* GotPageContentSaver::Instance() {
    if (gPageContentSaverSlot.saver == nullptr)
        SetInstance(new GotPageContentSaver, true);
    return gPageContentSaverSlot.saver;
}

void GotPageContentSaver::SetInstance(GotPageContentSaver* saver, bool owned) {
    // The pointer comparison keeps a reinstalled saver alive: without it, passing the current
    // owned saver would delete the very object stored next.
    if (saver != gPageContentSaverSlot.saver && gPageContentSaverSlot.owned)
        delete gPageContentSaverSlot.saver;
    gPageContentSaverSlot.saver = saver;
    gPageContentSaverSlot.owned = saver != nullptr && owned;
}
