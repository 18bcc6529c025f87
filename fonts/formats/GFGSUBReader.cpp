/*
 * Collects a font's single glyph substitutions for vertical text from its GSUB table. Nested
 * parsers read the table bytes, each starting at its own structure but all sharing one end. The
 * header and the feature list are read up front, while a lookup is parsed when a feature first
 * names it. From there coverage tables supply the glyphs, and each replacement goes straight into
 * the caller's map. The parsers point into the bytes without owning them, so the bytes must
 * outlive them.
 */
#include "fonts/formats/GFGSUBReader.h"

#include "core/text/GString.h"
#include "fonts/management/GFException.h"

#include FT_TRUETYPE_TABLES_H

#include <memory>
#include <vector>

namespace {

// Packs four characters the way ReadUInt32 yields a tag, first character highest: 'vert' gives
// 0x76657274. Going through uint8_t keeps a negative char from spreading sign bits over the other
// bytes.
constexpr uint32_t Tag(char a, char b, char c, char d) {
    return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) |
           (uint32_t(uint8_t(c)) << 8) | uint32_t(uint8_t(d));
}

[[noreturn]] void ThrowParseError() {
    throw GFException(GString("Error while parsing TrueType table"));
}

// The constructor leaves the cursor just behind the format, so a derived constructor goes straight
// on with its own fields. Used as it is, the class stands for a format not handled here and covers
// no glyph.
class CoverageTable : public TTTableParser {
public:
    CoverageTable(const uint8_t* start, const uint8_t* end) : TTTableParser(start, end) {
        mFormat = ReadUInt16();
    }
    ~CoverageTable() override = default;
    uint16_t mFormat;
};

class CoverageTable_CoverageFormat1 : public CoverageTable {
public:
    CoverageTable_CoverageFormat1(const uint8_t* start, const uint8_t* end)
        : CoverageTable(start, end) {
        const uint16_t count = ReadUInt16();
        // A 16-bit count caps the reservation at 65535 entries; a count larger than the data makes
        // a read throw.
        mGlyphs.reserve(count);
        for (uint16_t i = 0; i < count; ++i)
            mGlyphs.push_back(ReadUInt16());
    }
    std::vector<uint16_t> mGlyphs;
};

// Glyphs mStart to mEnd, both included, with consecutive coverage indices from
// mStartCoverageIndex: 10 to 12 starting at 5 gives glyph 12 the index 7.
struct CoverageRange {
    uint16_t mStart;
    uint16_t mEnd;
    uint16_t mStartCoverageIndex;
};

class CoverageTable_CoverageFormat2 : public CoverageTable {
public:
    CoverageTable_CoverageFormat2(const uint8_t* start, const uint8_t* end)
        : CoverageTable(start, end) {
        const uint16_t count = ReadUInt16();
        mRanges.reserve(count);
        for (uint16_t i = 0; i < count; ++i) {
            CoverageRange range;
            range.mStart = ReadUInt16();
            range.mEnd = ReadUInt16();
            range.mStartCoverageIndex = ReadUInt16();
            mRanges.push_back(range);
        }
    }
    std::vector<CoverageRange> mRanges;
};

std::unique_ptr<CoverageTable> ReadCoverageTable(const uint8_t* start, const uint8_t* end) {
    // The probe reads only the format; the chosen class then parses again from the same start. So
    // mFormat tells the real class, which the casts in ForEachCovered rely on.
    CoverageTable probe(start, end);
    if (probe.mFormat == 1)
        return std::make_unique<CoverageTable_CoverageFormat1>(start, end);
    if (probe.mFormat == 2)
        return std::make_unique<CoverageTable_CoverageFormat2>(start, end);
    return std::make_unique<CoverageTable>(start, end);
}

class LookupTable : public TTTableParser {
public:
    class SubTable : public TTTableParser {
    public:
        SubTable(const uint8_t* start, const uint8_t* end) : TTTableParser(start, end) {
            mFormat = ReadUInt16();
        }
        uint16_t mFormat;
    };

    class SingleSubstFormat1 : public SubTable {
    public:
        SingleSubstFormat1(const uint8_t* start, const uint8_t* end) : SubTable(start, end) {
            const uint16_t coverage = ReadUInt16();
            // The coverage offset counts from the start of this subtable. At does not move the
            // cursor, so the delta is still read from right behind the offset.
            mCoverage = ReadCoverageTable(At(coverage), end);
            mDelta = ReadUInt16();
        }
        std::unique_ptr<CoverageTable> mCoverage;
        // Added modulo 65536, so a large value works as a negative step: glyph 100 with delta
        // 65534 becomes 98.
        uint16_t mDelta;
    };

    class SingleSubstFormat2 : public SubTable {
    public:
        SingleSubstFormat2(const uint8_t* start, const uint8_t* end) : SubTable(start, end) {
            const uint16_t coverage = ReadUInt16();
            mCoverage = ReadCoverageTable(At(coverage), end);
            const uint16_t count = ReadUInt16();
            mSubstitutes.reserve(count);
            for (uint16_t i = 0; i < count; ++i)
                mSubstitutes.push_back(ReadUInt16());
        }
        std::unique_ptr<CoverageTable> mCoverage;
        std::vector<uint16_t> mSubstitutes;
    };

    LookupTable(const uint8_t* start, const uint8_t* end) : TTTableParser(start, end) {
        mLookupType = ReadUInt16();
        mLookupFlag = ReadUInt16();
        const uint16_t count = ReadUInt16();
        std::vector<uint16_t> offsets;
        offsets.reserve(count);
        for (uint16_t i = 0; i < count; ++i)
            offsets.push_back(ReadUInt16());
        for (uint16_t offset : offsets) {
            const uint8_t* at = At(offset);
            SubTable probe(at, end);
            // The format alone picks the class here, and Collect casts back by the same value. An
            // unknown format keeps a plain SubTable, which Collect passes over.
            if (probe.mFormat == 1)
                mSubTables.push_back(std::make_unique<SingleSubstFormat1>(at, end));
            else if (probe.mFormat == 2)
                mSubTables.push_back(std::make_unique<SingleSubstFormat2>(at, end));
            else
                mSubTables.push_back(std::make_unique<SubTable>(at, end));
        }
    }

    uint16_t mLookupType;
    uint16_t mLookupFlag;
    std::vector<std::unique_ptr<SubTable>> mSubTables;
};

class FeatureTable : public TTTableParser {
public:
    FeatureTable(const uint8_t* start, const uint8_t* end) : TTTableParser(start, end) {
        mFeatureParams = ReadUInt16();
        const uint16_t count = ReadUInt16();
        mLookupIndices.reserve(count);
        for (uint16_t i = 0; i < count; ++i)
            mLookupIndices.push_back(ReadUInt16());
    }
    uint16_t mFeatureParams;
    std::vector<uint16_t> mLookupIndices;
};

struct FeatureRecord {
    uint32_t mTag;
    uint16_t mOffset;
};

class FeatureListTable : public TTTableParser {
public:
    FeatureListTable(const uint8_t* start, const uint8_t* end) : TTTableParser(start, end) {
        const uint16_t count = ReadUInt16();
        mRecords.reserve(count);
        for (uint16_t i = 0; i < count; ++i) {
            FeatureRecord record;
            record.mTag = ReadUInt32();
            record.mOffset = ReadUInt16();
            mRecords.push_back(record);
        }
    }

    // The first record with the tag wins, and its offset counts from the start of this list. Null
    // means there is no such feature.
    std::unique_ptr<FeatureTable> FindFeature(uint32_t tag) const {
        for (const FeatureRecord& record : mRecords) {
            if (record.mTag == tag)
                return std::make_unique<FeatureTable>(At(record.mOffset), End());
        }
        return nullptr;
    }

    std::vector<FeatureRecord> mRecords;
};

// Parses a lookup on first request and keeps it, so repeated requests for an index share one
// LookupTable. The list owns them; the pointers it hands out last as long as it does.
class LookupListTable : public TTTableParser {
public:
    LookupListTable(const uint8_t* start, const uint8_t* end) : TTTableParser(start, end) {
        mLookupCount = ReadUInt16();
        mLookups.resize(mLookupCount);
    }

    // Null for an index beyond the list: such a lookup is skipped.
    LookupTable* GetLookup(uint16_t index) {
        if (index >= mLookupCount)
            return nullptr;
        if (!mLookups[index]) {
            // Offsets of two bytes each follow the two-byte count, so the one for index 3 sits at
            // byte 8.
            Seek(2 + 2 * uint32_t(index));
            const uint16_t offset = ReadUInt16();
            mLookups[index] = std::make_unique<LookupTable>(At(offset), End());
        }
        return mLookups[index].get();
    }

    uint16_t mLookupCount;
    std::vector<std::unique_ptr<LookupTable>> mLookups;
};

class GSUB : public TTTableParser {
public:
    GSUB(const uint8_t* start, const uint8_t* end) : TTTableParser(start, end) {
        mVersion = ReadUInt32();
        mScriptListOffset = ReadUInt16();
        mFeatureListOffset = ReadUInt16();
        mLookupListOffset = ReadUInt16();
        mFeatureList = std::make_unique<FeatureListTable>(At(mFeatureListOffset), end);
        mLookupList = std::make_unique<LookupListTable>(At(mLookupListOffset), end);
    }

    // Walks the lookups in the feature's order and keeps to type 1, single substitution. Every
    // step draws on the same mBudget, so the limit holds for the whole GSUB object rather than for
    // one lookup.
    void CollectSingleSubstitutions(const FeatureTable& feature, GDict<int32_t, int32_t>& map) {
        for (uint16_t index : feature.mLookupIndices) {
            LookupTable* lookup = mLookupList->GetLookup(index);
            if (!lookup || lookup->mLookupType != 1)
                continue;
            for (const auto& sub : lookup->mSubTables)
                Collect(*sub, map, mBudget);
        }
    }

    std::unique_ptr<FeatureListTable> mFeatureList;

private:
    static void Collect(const LookupTable::SubTable& sub, GDict<int32_t, int32_t>& map,
                        uint32_t& budget) {
        if (sub.mFormat == 1) {
            const auto& single = static_cast<const LookupTable::SingleSubstFormat1&>(sub);
            ForEachCovered(*single.mCoverage, budget, [&](uint32_t glyph, uint32_t /*index*/) {
                map.Set(int32_t(glyph), int32_t((glyph + single.mDelta) & 0xFFFF));
            });
        } else if (sub.mFormat == 2) {
            const auto& single = static_cast<const LookupTable::SingleSubstFormat2&>(sub);
            ForEachCovered(*single.mCoverage, budget, [&](uint32_t glyph, uint32_t index) {
                // A coverage index beyond the substitutes lies outside the subtable: skipped.
                if (index < single.mSubstitutes.size())
                    map.Set(int32_t(glyph), int32_t(single.mSubstitutes[index]));
            });
        }
    }

    // Overlapping ranges and lookups named again and again could make a small table cost
    // billions of steps; past the budget the table counts as damaged.
    static void Spend(uint32_t& budget) {
        if (budget == 0)
            ThrowParseError();
        --budget;
    }

    // Calls visit with each covered glyph and its coverage index. Format 1 numbers glyphs by their
    // place in the list, format 2 counts on from the range's start index. Other formats visit
    // nothing.
    template <class Visit>
    static void ForEachCovered(const CoverageTable& coverage, uint32_t& budget, Visit visit) {
        if (coverage.mFormat == 1) {
            const auto& list = static_cast<const CoverageTable_CoverageFormat1&>(coverage);
            for (uint32_t j = 0; j < list.mGlyphs.size(); ++j) {
                Spend(budget);
                visit(list.mGlyphs[j], j);
            }
        } else if (coverage.mFormat == 2) {
            const auto& ranges = static_cast<const CoverageTable_CoverageFormat2&>(coverage);
            for (const CoverageRange& range : ranges.mRanges) {
                // The 32-bit counter lets a range ending at 65535 finish, where a 16-bit one would
                // wrap to 0 and loop on. A range whose start exceeds its end is empty.
                for (uint32_t g = range.mStart; g <= range.mEnd; ++g) {
                    Spend(budget);
                    visit(g, (range.mStartCoverageIndex + g - range.mStart) & 0xFFFF);
                }
            }
        }
    }

    // Far above the substitutions of any real feature (one per glyph, 65536 at most).
    uint32_t mBudget = 16 * 65536;
    uint32_t mVersion;
    uint16_t mScriptListOffset;
    uint16_t mFeatureListOffset;
    uint16_t mLookupListOffset;
    std::unique_ptr<LookupListTable> mLookupList;
};

} // namespace

TTTableParser::TTTableParser(const uint8_t* start, const uint8_t* end)
    : mStart(start), mEnd(end), mCursor(start) {
    if (start > end)
        ThrowParseError();
}

TTTableParser::~TTTableParser() = default;

uint16_t TTTableParser::ReadUInt16() {
    // Measuring what is left, rather than advancing first, keeps the cursor from passing the end.
    // The bytes 0x01 0x02 yield 258.
    if (mEnd - mCursor < 2)
        ThrowParseError();
    const uint16_t value = static_cast<uint16_t>((mCursor[0] << 8) | mCursor[1]);
    mCursor += 2;
    return value;
}

uint32_t TTTableParser::ReadUInt32() {
    // The high half needs its own statement: with both reads in one expression, C++ would leave
    // their order open.
    const uint32_t high = ReadUInt16();
    return (high << 16) | ReadUInt16();
}

void TTTableParser::Seek(uint32_t offset) {
    mCursor = At(offset);
}

// An offset equal to the length is accepted, since it still forms a valid pointer to the end; the
// next read there throws.
const uint8_t* TTTableParser::At(uint32_t offset) const {
    if (offset > static_cast<uint64_t>(mEnd - mStart))
        ThrowParseError();
    return mStart + offset;
}

void ReadVerticalSubstitutions(const uint8_t* table, uint32_t length,
                               GDict<int32_t, int32_t>& map) {
    try {
        GSUB gsub(table, table + length);
        std::unique_ptr<FeatureTable> feature =
            gsub.mFeatureList->FindFeature(Tag('v', 'r', 't', '2'));
        // 'vert' is consulted only when there is no 'vrt2' record; a 'vrt2' without usable lookups
        // does not fall back to it.
        if (!feature)
            feature = gsub.mFeatureList->FindFeature(Tag('v', 'e', 'r', 't'));
        if (feature)
            gsub.CollectSingleSubstitutions(*feature, map);
    } catch (const GException&) {
        // A damaged table costs only the substitutions not recorded yet.
    }
}

void ReadVerticalSubstitutions(FT_Face face, GDict<int32_t, int32_t>& map) {
    const FT_ULong tag = FT_MAKE_TAG('G', 'S', 'U', 'B');
    FT_ULong length = 0;
    // With a null buffer FreeType only reports the table's length. A font that is not SFNT-based,
    // or has no GSUB table, gives an error and ends here.
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0)
        return;
    std::vector<uint8_t> bytes(length);
    if (FT_Load_Sfnt_Table(face, tag, 0, bytes.data(), &length) != 0)
        return;
    ReadVerticalSubstitutions(bytes.data(), static_cast<uint32_t>(length), map);
}
