#include "model/native/GOLoadedFontList.h"

#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"

namespace {

bool LoadedFontListIsFont(const GOObject* object) {
    return object != nullptr &&
           object->GetKindSet().Intersects(GOObjectKindSet(GOFontResource::kKind));
}

} // namespace

int32_t GOLoadedFontList::IndexOf(const GOObject* object) const {
    for (int32_t i = 0; i < mFonts.GetCount(); ++i)
        if (static_cast<const GOObject*>(mFonts[i].Get()) == object)
            return i;
    return -1;
}

GOFontResource* GOLoadedFontList::GetAt(int32_t index) const {
    return mFonts[index].Get();
}

void GOLoadedFontList::Touch(GOFontResource* font) {
    const GSharedObject<GOFontResource> held(font);
    const int32_t index = IndexOf(font);
    if (index >= 0)
        mFonts.RemoveAt(index);
    mFonts.InsertAt(0, held);
    if (mFonts.GetCount() > kLimit)
        DropAt(mFonts.GetCount() - 1);
}

bool GOLoadedFontList::Remove(GOObject* object) {
    if (!LoadedFontListIsFont(object))
        return false;
    const int32_t index = IndexOf(object);
    if (index < 0)
        return false;
    mFonts.RemoveAt(index);
    return true;
}

bool GOLoadedFontList::Contains(const GOObject* object) const {
    return LoadedFontListIsFont(object) && IndexOf(object) >= 0;
}

bool GOLoadedFontList::Drop(const GOObject* object) {
    const int32_t index = IndexOf(object);
    if (index < 0)
        return false;
    DropAt(index);
    return true;
}

void GOLoadedFontList::DropAt(int32_t index) {
    // Held here: the release may end the list's reference while the resource still works.
    const GSharedObject<GOFontResource> font = mFonts[index];
    mFonts.RemoveAt(index);
    font->ReleaseCaches();
}

void GOLoadedFontList::RemoveDocument(const GADoc& doc) {
    for (int32_t i = 0; i < mFonts.GetCount();) {
        bool belongs = false;
        try {
            belongs = mFonts[i]->GetPDFObject().GetDoc() == doc;
        } catch (const GAException&) {
        }
        if (belongs)
            DropAt(i);
        else
            ++i;
    }
}

void GOLoadedFontList::RemoveAll() {
    mFonts.RemoveAll();
}
