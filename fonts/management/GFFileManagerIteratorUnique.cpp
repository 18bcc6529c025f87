/*
 * Walks the name index and, within each name, its kinds, giving the first present record of a kind
 * only under that record's own primary name. A font indexed under three names is thus met three
 * times but given at most once.
 */
#include "fonts/management/GFFileManagerIteratorUnique.h"

#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFNormalizeFontName.h"

namespace {

using GFFileManagerIteratorUniqueInfoRef = GSharedObject<GFFileInfoCached>;

const GFFileManagerIteratorUniqueInfoRef* FirstPresent(const GFFileManager::InfoList& list) {
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        if (list[i]->IsPresent())
            return &list[i];
    }
    return nullptr;
}

bool IsPrimaryName(const GFFileInfoCached& info, const GString& key) {
    if (info.GetNames().GetCount() == 0)
        return false;
    // Index keys are normalised, so a copy of the first name is normalised before the comparison;
    // the record keeps its own spelling.
    GString primary(info.GetNames()[0]);
    NormalizeFontName(primary);
    return primary == key;
}

} // namespace

GFFileManagerIteratorUnique::GFFileManagerIteratorUnique(GFFileManager& manager)
    : mManager(manager), mNameSlot(-1), mTypeSlot(0) {
    mManager.Restart();
    mManager.FinishCache();
    mManager.FinishAll();
    mManager.RefreshChanged();
}

GFFileManagerIteratorUnique::~GFFileManagerIteratorUnique() = default;

bool GFFileManagerIteratorUnique::Next() {
    const GFFileManager::NameIndex& names = mManager.GetNameIndex();
    if (mNameSlot < 0) {
        mNameSlot = names.Next(0);
        mTypeSlot = 0;
    }
    while (mNameSlot >= 0) {
        const GFFileManager::TypeIndex& types = *names.ValueAt(mNameSlot);
        for (int32_t t = types.Next(mTypeSlot); t >= 0; t = types.Next(t + 1)) {
            // Stored before the possible return, so that the next call goes on with the following
            // kind of the same name.
            mTypeSlot = t + 1;
            const GFFileManagerIteratorUniqueInfoRef* first = FirstPresent(types.ValueAt(t));
            if (first && IsPrimaryName(**first, names.KeyAt(mNameSlot))) {
                mCurrent = *first;
                return true;
            }
        }
        mNameSlot = names.Next(mNameSlot + 1);
        mTypeSlot = 0;
    }
    mCurrent = nullptr;
    return false;
}
