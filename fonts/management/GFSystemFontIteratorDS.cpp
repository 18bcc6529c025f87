/*
 * Passes its calls on to the POSIX iterator that it creates and owns, which does the search for
 * font files.
 */
#include "fonts/management/GFSystemFontIteratorDS.h"

#include "fonts/platform/posix/PFSystemFontIteratorDS.h"

GFSystemFontIteratorDS::GFSystemFontIteratorDS() : mImp(new PFSystemFontIteratorDS()) {}

GFSystemFontIteratorDS::~GFSystemFontIteratorDS() = default;

bool GFSystemFontIteratorDS::Next(GPathName& path) {
    return mImp && mImp->Next(path);
}

void GFSystemFontIteratorDS::Rewind() {
    if (mImp)
        mImp->Rewind();
}
