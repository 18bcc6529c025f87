#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/render/GprDoubleArray.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class GOColorSpaceResource;

// The tables of function-based shadings' converted colours over their domains that the
// shadings of one render have built, kept so that a shading whose table would hold the same
// channels takes the one built before rather than converting its colours again (six tiles of
// one gradient, painted one after another). A table is found by its key: the shading's colour
// space and the values of everything else its channels depend on (the shading's functions, the
// table's cells and tolerance, the paint's attributes, the colour context's process space); the
// rest of the render's colour context (its ink map, the contexts enclosing it) is the store's
// own. At most kMaxEntries tables are kept, the least recent let go first, and fewer
// once those held pass kMaxBytes.
class GprShadingDomainTables {
public:
    // The channels of a grid twice as fine as the table's cells (their corners, side middles
    // and centres) and per point whether it is made (0 not yet, 1 converted, 2 without a colour
    // within 0 ... 1); per cell 0 (not made yet), 1 (interpolated), 2 (converting its cells'
    // colours), 3 (none of its cells served) or 4 (halved: its quarters interpolated or
    // converting their cells); for the halved cells their place among them (-1 for none), the
    // channels of their 5 x 5 points and the states of their quarters. Whether a failing cell
    // found the halved cells' room full: where it is, which cells are halved depends on the
    // order the cells were made in, so the table is not handed out again.
    //
    // A cache taking a table halves the very cells it would halve in a table of its own while
    // neither fills the room: the halving was never refused, and the cells halved so far (a
    // cache of its own would halve those it meets of them) and those not made yet (it may
    // halve any of them) fit in the room of the cells it may halve.
    //
    // The channels of the points and of the halved cells are read only where they were written
    // (a point made, a cell halved): a table in pool storage (inPool) holds them in arrays not
    // initialised, so that the blocks of one size a render after render asks for come back from
    // the pool's kept blocks with their pages mapped, rather than zeroed vectors the heap maps
    // afresh and grows by copies; the other holds them in points and halvedChannels.
    struct Table {
        std::vector<double> points;
        std::vector<uint8_t> pointMade;
        std::vector<uint8_t> cells;
        std::vector<int32_t> halvedPlaces;
        std::vector<double> halvedChannels;
        std::vector<uint8_t> halvedQuarters;
        bool halvingRefused = false;
        bool inPool = false;
        GprDoubleArray pointValues;
        GprDoubleArray halvedValues;
        double* Points() { return inPool ? pointValues.GetElements() : points.data(); }
        double* Halved() { return inPool ? halvedValues.GetElements() : halvedChannels.data(); }
        // Sizes the points' channels to that many values, once, before any is made.
        void SizePoints(size_t values);
        // Sizes the halved cells' channels to that many values, those held kept.
        void ResizeHalved(size_t values);
        size_t GetBytes() const;
        bool MayBeShared(int64_t halvedRoom) const;
    };
    struct Key {
        // Held, so that a space freed during the render cannot lend its address to another.
        GSharedObject<GOColorSpaceResource> space;
        // The process space of the colour context the channels are for: the blender paints a
        // Type 3 glyph that takes the text's colour into a raster of that colour's space, as many
        // channels as the page's but not the same ones.
        GSharedObject<GOColorSpaceResource> processSpace;
        std::vector<double> values;
        // The same spaces and the same values bit for bit.
        bool Matches(const Key& other) const;
    };

    GprShadingDomainTables() = default;
    GprShadingDomainTables(const GprShadingDomainTables&) = delete;
    GprShadingDomainTables& operator=(const GprShadingDomainTables&) = delete;

    // The table kept under the key, or a new empty one kept under it from now on (in place of
    // one that may not be shared with a cache that may halve halvedRoom cells).
    std::shared_ptr<Table> Take(Key key, int64_t halvedRoom = std::numeric_limits<int64_t>::max());

    // For tests: the values of tables in pool storage are NaN until written (on), so that one
    // read before it is written paints what no channel paints; off (the default) they are left
    // as the pool gives them.
    static void SetUnwrittenValuesPoisoned(bool on);

    int32_t GetCount() const { return int32_t(mEntries.size()); }
    size_t GetBytes() const;
    // How many times Take handed out a table kept before, for tests.
    int64_t GetTakenAgain() const { return mTakenAgain; }

    static constexpr int32_t kMaxEntries = 4;
    static constexpr size_t kMaxBytes = size_t(32) << 20;

private:
    struct Entry {
        Key key;
        std::shared_ptr<Table> table;
    };
    // Least recent first.
    std::vector<Entry> mEntries;
    int64_t mTakenAgain = 0;
};
