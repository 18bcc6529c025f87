/*
 * Walks a chain of font managers with a stack of file iterators. The constructor flattens the
 * chain once; Next then reads from the top iterator, drops it when it runs out and goes on with
 * the one beneath. In unique mode the names given are remembered across iterators, so an older
 * manager cannot repeat a newer one's font.
 */
#include "fonts/management/GFFontEnumerator.h"

#include "fonts/management/GFFileManagerIteratorAll.h"
#include "fonts/management/GFFileManagerIteratorUnique.h"
#include "fonts/management/GFNormalizeFontName.h"
#include "fonts/management/GFParsedStreamManagerCombined.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"

GFFontEnumerator::GFFontEnumerator(const GFParsedStreamManager& manager, bool unique)
    : mGiven(5), mUnique(unique) {
    AddIterators(manager);
}

GFFontEnumerator::~GFFontEnumerator() = default;

void GFFontEnumerator::AddIterators(const GFParsedStreamManager& manager) {
    const GName key = manager.GetClassKey();
    // The class key is what makes the static_cast valid. A manager with any other key than these
    // two adds no iterator.
    if (key == GName("GFParsedStreamManagerFiles")) {
        GFFileManager& files =
            static_cast<const GFParsedStreamManagerFiles&>(manager).GetFileManager();
        if (mUnique)
            mIterators.Append(
                GSmartPtr<GFFileManagerIterator>(new GFFileManagerIteratorUnique(files)));
        else
            mIterators.Append(
                GSmartPtr<GFFileManagerIterator>(new GFFileManagerIteratorAll(files)));
    } else if (key == GName("GFParsedStreamManagerCombined")) {
        const auto& combined = static_cast<const GFParsedStreamManagerCombined&>(manager);
        // Second goes in before first because the last entry is read first: for B in front of A
        // the stack becomes A, B, and B's fonts come out first.
        AddIterators(combined.GetSecond());
        AddIterators(combined.GetFirst());
    }
}

bool GFFontEnumerator::Next() {
    while (mIterators.GetCount() > 0) {
        GFFileManagerIterator& top = *mIterators[mIterators.GetCount() - 1];
        if (!top.Next()) {
            // This ends the iterator that top refers to, so the loop must fetch a new top before
            // going on.
            mIterators.RemoveLast();
            continue;
        }
        if (mUnique) {
            const GTable<GString>& names = top.Current()->GetNames();
            // Fonts without any name share one key, so only the first of them is given.
            GString primary(names.GetCount() > 0 ? names[0] : GString());
            NormalizeFontName(primary);
            if (!mGiven.Add(primary))
                continue;
        }
        mCurrent = top.Current();
        return true;
    }
    mCurrent = nullptr;
    return false;
}
