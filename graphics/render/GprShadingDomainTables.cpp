/*
 * Keeps tables in a list ordered by use, hands one out again when its key matches, and adds up the
 * bytes they hold. Take moves a match to the back, with a fresh table in it when MayBeShared
 * refuses the old one; without a match it drops entries from the front and appends an empty table.
 * A table's channels live in vectors or in pool arrays, so inPool has to be settled before the
 * first sizing call, as sizing and access both branch on it.
 */
#include "graphics/render/GprShadingDomainTables.h"

#include "core/streams/GException.h"
#include "model/resources/GOColorSpaceResource.h"

#include <algorithm>
#include <cstring>
#include <utility>

size_t GprShadingDomainTables::Table::GetBytes() const {
    return points.capacity() * sizeof(double) + pointMade.capacity() + cells.capacity() +
           halvedPlaces.capacity() * sizeof(int32_t) + halvedChannels.capacity() * sizeof(double) +
           halvedQuarters.capacity() +
           size_t(pointValues.GetCapacity() + halvedValues.GetCapacity()) * sizeof(double);
}

namespace {

bool gUnwrittenValuesPoisoned = false;

// Sizes the array to that many values, those held kept and the new ones NaN where unwritten
// values are poisoned.
void ResizeValues(GprDoubleArray& array, size_t values) {
    // The pool array counts in int32_t, so a larger size has to be refused before the cast below
    // could wrap it.
    if (values > size_t(std::numeric_limits<int32_t>::max()))
        throw GMemoryException();
    const int32_t held = array.GetCount();
    array.Resize(int32_t(values));
    if (gUnwrittenValuesPoisoned && array.GetCount() > held)
        std::fill(array.GetElements() + held, array.GetElements() + array.GetCount(),
                  std::numeric_limits<double>::quiet_NaN());
}

} // namespace

void GprShadingDomainTables::SetUnwrittenValuesPoisoned(bool on) {
    gUnwrittenValuesPoisoned = on;
}

void GprShadingDomainTables::Table::SizePoints(size_t values) {
    if (inPool)
        ResizeValues(pointValues, values);
    else
        points.assign(values, 0.0);
}

void GprShadingDomainTables::Table::ResizeHalved(size_t values) {
    if (inPool)
        ResizeValues(halvedValues, values);
    else
        halvedChannels.resize(values);
}

// With room for 10 and 4 cells halved (16 quarter states), 6 unmade cells still fit and 7 do not.
bool GprShadingDomainTables::Table::MayBeShared(int64_t halvedRoom) const {
    if (halvingRefused)
        return false;
    const int64_t halved = int64_t(halvedQuarters.size() / 4);
    const int64_t unmade = int64_t(std::count(cells.begin(), cells.end(), uint8_t(0)));
    return halved <= halvedRoom && unmade <= halvedRoom - halved;
}

bool GprShadingDomainTables::Key::Matches(const Key& other) const {
    // By the bits of the values: a NaN is the same NaN, and -0 is not 0.
    return space == other.space && processSpace == other.processSpace &&
           values.size() == other.values.size() &&
           (values.empty() ||
            std::memcmp(values.data(), other.values.data(), values.size() * sizeof(double)) == 0);
}

// Summed afresh on each call, since a table goes on growing in its holder's hands after Take has
// returned it.
size_t GprShadingDomainTables::GetBytes() const {
    size_t bytes = 0;
    for (const Entry& entry : mEntries)
        bytes += entry.table->GetBytes() + entry.key.values.capacity() * sizeof(double);
    return bytes;
}

std::shared_ptr<GprShadingDomainTables::Table> GprShadingDomainTables::Take(Key key,
                                                                            int64_t halvedRoom) {
    for (size_t e = 0; e < mEntries.size(); ++e) {
        if (!mEntries[e].key.Matches(key))
            continue;
        Entry found = std::move(mEntries[e]);
        mEntries.erase(mEntries.begin() + std::ptrdiff_t(e));
        // Only the store lets go of the refused table: holders of its shared pointer keep using
        // it.
        if (!found.table->MayBeShared(halvedRoom))
            found.table = std::make_shared<Table>();
        else
            ++mTakenAgain;
        mEntries.push_back(std::move(found));
        return mEntries.back().table;
    }
    // Room for the new one: the least recent go while the store is full or holds too much.
    while (!mEntries.empty() && (int32_t(mEntries.size()) >= kMaxEntries || GetBytes() > kMaxBytes))
        mEntries.erase(mEntries.begin());
    // The new table is empty here, so the byte limit may be passed as it fills; the next key
    // without a match then evicts.
    mEntries.push_back({std::move(key), std::make_shared<Table>()});
    return mEntries.back().table;
}
