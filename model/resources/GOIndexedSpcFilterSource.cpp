/*
 * Feeds the palette of an Indexed space to a filter chain as an image one pixel high. The entry
 * count is fixed at construction, and ReadPixels moves mPosition through the entries until Rewind
 * sets it back. Colours come from the space's LookupColor, so the palette itself is read on the
 * first pixel request.
 */
#include "model/resources/GOIndexedSpcFilterSource.h"

#include "core/containers/GTable.h"
#include "model/GOException.h"
#include "model/content/GOColorNValue.h"
#include "model/resources/GOIndexedSpace.h"

#include <algorithm>
#include <limits>

GOIndexedSpcFilterSource::GOIndexedSpcFilterSource(GOIndexedSpace& space) {
    // A hival of the largest int would overflow the count; no palette comes near it.
    const int64_t entries = int64_t(space.GetHival()) + 1;
    if (entries > std::numeric_limits<int32_t>::max())
        throw GOSimpleException(1112019);
    // Hival 255 gives 256 entries. A negative hival gives none, and ReadPixels then answers false
    // at once.
    mEntryCount = static_cast<int32_t>(std::max<int64_t>(entries, 0));
    mSpace = &space;
}

GOIndexedSpcFilterSource::~GOIndexedSpcFilterSource() = default;

std::unique_ptr<GOImageFilter> GOIndexedSpcFilterSource::Clone() {
    // The copy constructor is private, which rules out make_unique. The copy takes over mPosition
    // too, so it reads on from where this source stands.
    return std::unique_ptr<GOImageFilter>(new GOIndexedSpcFilterSource(*this));
}

void GOIndexedSpcFilterSource::GetSize(std::pair<int32_t, int32_t>& size) {
    size = std::make_pair(mEntryCount, 1);
}

int32_t GOIndexedSpcFilterSource::GetComponentCount() {
    auto* base = dynamic_cast<GOUniformColorSpace*>(mSpace->GetBaseSpace());
    if (!base)
        throw GOSimpleException(1112023);
    return base->GetComponentCount();
}

GOColorSpaceResource* GOIndexedSpcFilterSource::GetColorSpace() {
    return mSpace->GetBaseSpace();
}

bool GOIndexedSpcFilterSource::ReadPixels(GTable<double>& values, int32_t count) {
    values.RemoveAll();
    if (mPosition >= mEntryCount)
        return false;
    // With 256 entries and a count of 1024, the first call delivers all 256 and answers true; the
    // next finds the position at the end and answers false with an empty table.
    for (int32_t i = 0; i < count && mPosition < mEntryCount; ++i, ++mPosition) {
        const GTable<double>& entry = mSpace->LookupColor(mPosition).GetComponentTable();
        values.AppendArray(entry.GetElements(), entry.GetCount());
    }
    return true;
}
