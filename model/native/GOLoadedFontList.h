#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>

class GADoc;
class GOFontResource;
class GOObject;

// The font resources whose loaded data were used last, most recent first. The list holds a
// reference on each; a resource pushed beyond the limit lets its loaded data go, so at most
// kLimit fonts keep their programs, widths and encodings in memory through the list.
class GOLoadedFontList {
public:
    static constexpr int32_t kLimit = 50;

    GOLoadedFontList() = default;
    GOLoadedFontList(const GOLoadedFontList&) = delete;
    GOLoadedFontList& operator=(const GOLoadedFontList&) = delete;

    // Moves the resource to the front, adding it when absent.
    void Touch(GOFontResource* font);
    // Only font resources are found or removed; any other object changes nothing. Removing
    // does not release the resource's data.
    bool Remove(GOObject* object);
    bool Contains(const GOObject* object) const;
    // Drops every resource whose PDF object belongs to the document, each after releasing its
    // loaded data; resources whose document cannot be told stay.
    void RemoveDocument(const GADoc& doc);
    // Takes the resource out and releases its loaded data; false when it was not listed.
    bool Drop(const GOObject* object);
    void RemoveAll();

    int32_t GetCount() const { return mFonts.GetCount(); }
    GOFontResource* GetAt(int32_t index) const;

private:
    int32_t IndexOf(const GOObject* object) const;
    void DropAt(int32_t index);

    GTable<GSharedObject<GOFontResource>> mFonts;
};
