/*
 * Cuts a TrueType font down to the glyphs a caller asks for while keeping their numbers. The
 * constructor loads the table directory, glyph locations, outlines and name records from the
 * FreeType stream, in that order, because later steps rely on earlier ones. AddGlyphs turns text
 * into glyph indexes, and AddGlyph follows composites and leaves a problem record in mRecords for
 * the glyphs it visits. IsGlyphIncluded reads those records for the digest, the new outlines and
 * the rebuilt cmap, so glyphs have to be added before CreateSubset gathers the tables and hands
 * them to GFTTStream.
 */
#include "fonts/formats/GFSubsetterTT.h"

#include "core/localization/GLocalizedMessage.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMD4.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fonts/formats/GFCFFOperands.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFTTStream.h"
#include "fonts/formats/GFTTSubsetCmap.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFGlyphIdIterator.h"
#include "fonts/management/GFKinds.h"

#include <algorithm>
#include <string>

namespace {

enum : int32_t {
    kGFSubsetterTTTextNotSplit = 700207,
    kGFSubsetterTTBadGlyph = 700211,
    kGFSubsetterTTNoFace = 700213,
    kGFSubsetterTTNoStream = 700215,
    kTableOutside = 700500,
    kTableMissing = 700501,
    kNoLocations = 700502,
    kGlyphOutside = 700503,
    kGlyphTooShort = 700504,
    kTableCorrupt = 700505,
};

// Bits of the flags word that opens a component record in a composite glyph. They settle how long
// the record is and whether another follows, which is as much as AddGlyph needs, since outlines
// are copied unchanged.
enum : uint16_t {
    kArgsAreWords = 0x0001,
    kHaveScale = 0x0008,
    kMoreComponents = 0x0020,
    kHaveXYScale = 0x0040,
    kHaveTwoByTwo = 0x0080,
};

// Packs four characters with the first in the highest byte, the way Read32 yields them from the
// file: "head" becomes 0x68656164. The array bound of 5 demands four characters plus the
// terminator, so a short tag keeps its blank, as in "cvt ".
constexpr uint32_t GFSubsetterTTTag(const char (&t)[5]) {
    return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 |
           uint32_t(uint8_t(t[2])) << 8 | uint32_t(uint8_t(t[3]));
}

constexpr uint32_t kTagCollection = GFSubsetterTTTag("ttcf");

// The tables whose place in the file is checked before anything is read from them.
constexpr uint32_t kCheckedTables[] = {GFSubsetterTTTag("head"), GFSubsetterTTTag("OS/2"), GFSubsetterTTTag("cmap"), GFSubsetterTTTag("cvt "),
                                       GFSubsetterTTTag("fpgm"), GFSubsetterTTTag("glyf"), GFSubsetterTTTag("hhea"), GFSubsetterTTTag("hmtx"),
                                       GFSubsetterTTTag("loca"), GFSubsetterTTTag("maxp"), GFSubsetterTTTag("post"), GFSubsetterTTTag("prep")};
// Tables that go into a subset whatever the encodings are. The cmap and post tables depend on
// mCmapPostNeeded instead, and name is absent because CreateSubset builds a new one.
constexpr uint32_t kKeptTables[] = {GFSubsetterTTTag("OS/2"), GFSubsetterTTTag("cvt "), GFSubsetterTTTag("fpgm"), GFSubsetterTTTag("glyf"),
                                    GFSubsetterTTTag("head"), GFSubsetterTTTag("hhea"), GFSubsetterTTTag("hmtx"), GFSubsetterTTTag("loca"),
                                    GFSubsetterTTTag("maxp"), GFSubsetterTTTag("prep")};

// Makes no range check, so callers must know that two bytes exist at this place. The result is 32
// bits wide, which lets callers double it or add to it without wrapping at 65536.
uint32_t Read16(const GBuffer& bytes, int32_t at) {
    return ReadBigEndian(reinterpret_cast<const uint8_t*>(bytes.Data()) + at, 2);
}

uint32_t Read32(const GBuffer& bytes, int32_t at) {
    return ReadBigEndian(reinterpret_cast<const uint8_t*>(bytes.Data()) + at, 4);
}

GString QuotedTag(uint32_t tag) {
    std::string text = "'";
    for (int shift = 24; shift >= 0; shift -= 8)
        text += char((tag >> shift) & 0xFF);
    return GString((text + "'").c_str());
}

// The text goes in ahead of the number, so a message that takes both gets the tag first; a null
// pointer leaves that argument out.
void ReportWithArguments(GFReport& report, int32_t code, bool error, const GString* text,
                         const int32_t* number) {
    GLocalizedMessage message(code);
    if (text)
        message.AddArgument(*text);
    if (number)
        message.AddIntegerArgument(*number);
    if (error)
        report.ReportError(message);
    else
        report.ReportWarning(message);
}

void ReportGlyph(GFReport& report, int32_t code, int32_t glyph) {
    GLocalizedMessage message(code);
    message.AddArgument(GString(glyph));
    report.ReportError(message);
}

// The name records in the order the table lists them: by platform, encoding and language as
// one key, then by name id; an equal record goes before those already there.
struct OrderedName {
    uint16_t platform;
    uint16_t encoding;
    uint16_t language;
    uint16_t name;
    GBuffer bytes;
};

void InsertName(std::vector<OrderedName>& list, OrderedName record) {
    auto key = [](const OrderedName& r) {
        // Platform 3, encoding 1, language 0x409 gives the key 0x03010409, which sorts after a
        // platform 1 record such as 0x01000001.
        return std::make_pair(uint64_t(r.platform) << 24 | uint64_t(r.encoding) << 16 | r.language,
                              r.name);
    };
    const auto place = std::lower_bound(
        list.begin(), list.end(), record,
        [&](const OrderedName& a, const OrderedName& b) { return key(a) < key(b); });
    list.insert(place, std::move(record));
}

} // namespace

// Returns at the first step that rules out subsetting, and at once when the report already holds
// errors, leaving mFace null and no locations. Without a report the problems go to a local one
// that is dropped.
GFSubsetterTT::GFSubsetterTT(const GFFont& font, GFReport* report)
    : GFSubsetterBase(font), mFace(nullptr), mCmapPostNeeded(false), mFontSize(0),
      mShortLocations(false) {
    GFReport scratch;
    GFReport& sink = report ? *report : scratch;
    if (sink.HasErrors())
        return;
    // An empty handle, or one that holds no font program, has no face to subset.
    GFFontImp* imp = nullptr;
    try {
        imp = mFont.IsEmpty() ? nullptr : mFont.GetImp();
    } catch (const GFException&) {
        // A font whose program cannot be had is then reported like an empty handle, and the
        // exception goes no further.
        imp = nullptr;
    }
    mFace = imp ? imp->GetFace() : nullptr;
    if (!mFace) {
        sink.ReportCode(kGFSubsetterTTNoFace);
        return;
    }
    FT_Stream stream = mFace->stream;
    // FreeType keeps a font either in memory at base or behind a read callback, and ReadFontBytes
    // needs one of the two.
    if (!stream || stream->size == 0 || (!stream->base && !stream->read)) {
        sink.ReportCode(kGFSubsetterTTNoStream);
        return;
    }
    mFontSize = stream->size;
    if (!ReadTableDirectory(sink))
        return;
    if (!ValidateTables(sink))
        return;
    if (!LoadLocations(sink))
        return;
    LoadGlyfTable(sink);
    ReadNameRecords();
    // Glyph 0 stands for missing characters, so it is added up front. Locations and outlines must
    // be loaded by now, because AddGlyph reads both.
    AddGlyph(0, sink);
}

GFSubsetterTT::~GFSubsetterTT() = default;

// Copies a range of the font file into out, which ends up empty on failure. A length of 0 succeeds
// whatever the offset is.
bool GFSubsetterTT::ReadFontBytes(uint64_t offset, uint64_t length, GBuffer& out) const {
    out.SetLength(0);
    if (length == 0)
        return true;
    // Comparing length with what is left after offset avoids a sum that could wrap. The last test
    // keeps the length within the int32_t that GBuffer lengths use.
    if (offset > mFontSize || length > mFontSize - offset || length > 0x7FFFFFFF)
        return false;
    FT_Stream stream = mFace->stream;
    if (!stream->read) {
        out.Append(stream->base + offset, int32_t(length));
        return true;
    }
    out.SetLength(int32_t(length));
    const unsigned long got =
        stream->read(stream, (unsigned long)offset,
                     reinterpret_cast<unsigned char*>(out.WritableCStr()), (unsigned long)length);
    // A short read counts as a failure, and the partial bytes are dropped so that no caller parses
    // them.
    if (got != length) {
        out.SetLength(0);
        return false;
    }
    return true;
}

// Fills mTables from the directory of a single font or of the collection member that the face was
// opened on.
bool GFSubsetterTT::ReadTableDirectory(GFReport& report) {
    GBuffer header;
    uint64_t start = 0;
    if (!ReadFontBytes(0, 12, header)) {
        report.ReportCode(kNoLocations);
        return false;
    }
    if (Read32(header, 0) == kTagCollection) {
        // FreeType uses the bits of face_index above the low 16 for a named instance of a variable
        // font, so they are masked off to get the member number.
        const uint32_t member = uint32_t(mFace->face_index & 0xFFFF);
        GBuffer entry;
        // The member offsets follow a 12-byte collection header: member 2 has its entry at 12 + 4
        // * 2 = 20. The header buffer is then replaced by the member's own, which the table count
        // below is read from.
        if (member >= Read32(header, 8) || !ReadFontBytes(12 + 4 * uint64_t(member), 4, entry) ||
            !ReadFontBytes(Read32(entry, 0), 12, header)) {
            report.ReportCode(kNoLocations);
            return false;
        }
        start = Read32(entry, 0);
    }
    const uint32_t count = Read16(header, 4);
    GBuffer records;
    if (!ReadFontBytes(start + 12, 16 * uint64_t(count), records)) {
        report.ReportCode(kNoLocations);
        return false;
    }
    mTables.reserve(count);
    for (uint32_t k = 0; k < count; ++k) {
        const int32_t at = int32_t(16 * k);
        // Bytes 4 to 7 hold the old checksum, which is skipped because GFTTStream computes new
        // ones. Offsets count from the start of the file even in a collection, so start is not
        // added to them.
        mTables.push_back({Read32(records, at), Read32(records, at + 8), Read32(records, at + 12)});
    }
    return true;
}

bool GFSubsetterTT::ValidateTables(GFReport& report) {
    for (const TableRecord& table : mTables) {
        // An unusual head length gives just a warning here; LoadLocations later refuses a head
        // shorter than 54 bytes.
        if (table.tag == GFSubsetterTTTag("head") && table.length != 54) {
            const GString tag = QuotedTag(table.tag);
            const int32_t length = int32_t(std::min<uint32_t>(table.length, 0x7FFFFFFF));
            ReportWithArguments(report, kTableCorrupt, false, &tag, &length);
        }
        if (table.length == 0 || std::find(std::begin(kCheckedTables), std::end(kCheckedTables),
                                           table.tag) == std::end(kCheckedTables))
            continue;
        // The sum is taken in 64 bits, as two 32-bit fields could wrap around and look as if they
        // lay inside the file.
        if (table.offset >= mFontSize || uint64_t(table.offset) + table.length > mFontSize) {
            const GString tag = QuotedTag(table.tag);
            ReportWithArguments(report, kTableOutside, true, &tag, nullptr);
            return false;
        }
    }
    return true;
}

// With duplicate tags the first record in directory order wins. The pointer leads into mTables, so
// it holds as long as that vector is not changed.
const GFSubsetterTT::TableRecord* GFSubsetterTT::FindTable(uint32_t tag) const {
    for (const TableRecord& table : mTables) {
        if (table.tag == tag)
            return &table;
    }
    return nullptr;
}

// Turns loca into byte offsets within glyf, whichever width the font stores, so later code needs
// no case for the short form when it reads mLocations.
bool GFSubsetterTT::LoadLocations(GFReport& report) {
    const TableRecord* head = FindTable(GFSubsetterTTTag("head"));
    const TableRecord* maxp = FindTable(GFSubsetterTTTag("maxp"));
    const TableRecord* loca = FindTable(GFSubsetterTTTag("loca"));
    GBuffer headBytes;
    GBuffer maxpBytes;
    GBuffer locaBytes;
    if (!head || !maxp || !loca || head->length < 54 || maxp->length < 6 ||
        !ReadFontBytes(head->offset, 54, headBytes) || !ReadFontBytes(maxp->offset, 6, maxpBytes) ||
        !ReadFontBytes(loca->offset, loca->length, locaBytes)) {
        report.ReportCode(kNoLocations);
        return false;
    }
    // The field at byte 50 of head tells the loca format, where 0 means 16-bit entries.
    // BuildGlyfAndLoca writes the same form again, because head is copied with this field as it
    // is.
    mShortLocations = Read16(headBytes, 50) == 0;
    const int32_t width = mShortLocations ? 2 : 4;
    // Locations beyond the glyphs the font declares are not glyphs.
    const uint32_t entries =
        std::min<uint32_t>(uint32_t(locaBytes.Length() / width), Read16(maxpBytes, 4) + 1);
    // With 100 glyphs in maxp and a short loca of 300 bytes, there are 150 entries in the table
    // but min(150, 101) = 101 are kept, the last one marking the end of glyph 99.
    mLocations.resize(entries);
    for (uint32_t k = 0; k < entries; ++k) {
        // Short entries hold half the offset, so a stored 18 means byte 36.
        const uint32_t value = mShortLocations ? 2 * Read16(locaBytes, int32_t(2 * k))
                                               : Read32(locaBytes, int32_t(4 * k));
        mLocations[k] = value;
    }
    return true;
}

bool GFSubsetterTT::LoadGlyfTable(GFReport& report) {
    const TableRecord* glyf = FindTable(GFSubsetterTTTag("glyf"));
    if (!glyf) {
        const GString tag = QuotedTag(GFSubsetterTTTag("glyf"));
        ReportWithArguments(report, kTableMissing, true, &tag, nullptr);
        return false;
    }
    return ReadFontBytes(glyf->offset, glyf->length, mGlyf);
}

// Name records are optional: a missing, short or unreadable table leaves mNames empty and reports
// nothing. The strings stay in the file until BuildNameTable wants them.
void GFSubsetterTT::ReadNameRecords() {
    const TableRecord* name = FindTable(GFSubsetterTTTag("name"));
    GBuffer header;
    if (!name || name->length < 6 || !ReadFontBytes(name->offset, 6, header))
        return;
    const uint32_t count = Read16(header, 2);
    // Adding the table's own offset makes the stored string offsets count from the start of the
    // file, as ReadFontBytes expects.
    const uint64_t storage = uint64_t(name->offset) + Read16(header, 4);
    GBuffer records;
    if (!ReadFontBytes(uint64_t(name->offset) + 6, 12 * uint64_t(count), records))
        return;
    for (uint32_t k = 0; k < count; ++k) {
        const int32_t at = int32_t(12 * k);
        mNames.push_back({uint16_t(Read16(records, at)), uint16_t(Read16(records, at + 2)),
                          uint16_t(Read16(records, at + 4)), uint16_t(Read16(records, at + 6)),
                          uint16_t(Read16(records, at + 8)), storage + Read16(records, at + 10)});
    }
}

int32_t GFSubsetterTT::GetGlyphCount() const {
    return mLocations.empty() ? 0 : int32_t(mLocations.size() - 1);
}

// Reads two neighbouring entries, so glyph must be at least 0 and below GetGlyphCount().
void GFSubsetterTT::GetLocation(int32_t glyph, uint32_t& offset, uint32_t& size) const {
    offset = mLocations[size_t(glyph)];
    uint32_t next = mLocations[size_t(glyph) + 1];
    // The last glyph of a short table may end on the odd byte where 'glyf' ends.
    if (size_t(glyph) + 2 == mLocations.size() && next > uint32_t(mGlyf.Length()) &&
        offset <= uint32_t(mGlyf.Length()))
        next = uint32_t(mGlyf.Length());
    // Entries out of order give their distance as the size: 200 followed by 150 yields offset 200
    // and size 50.
    size = next >= offset ? next - offset : offset - next;
}

// The record is made before the tests, so even a broken or empty glyph counts as visited and is
// not examined again.
void GFSubsetterTT::ExamineGlyph(int32_t glyph, uint32_t& start, uint32_t& end) {
    mRecords[size_t(glyph)] = std::make_unique<GFReport>();
    GFReport& record = *mRecords[size_t(glyph)];
    start = end = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
    GetLocation(glyph, offset, size);
    // A glyph without an outline, such as a space, is valid and stays included with a clean
    // record.
    if (size == 0)
        return;
    if (uint64_t(offset) + size > uint64_t(mGlyf.Length())) {
        ReportGlyph(record, kGlyphOutside, glyph);
        return;
    }
    if (size < 2) {
        ReportGlyph(record, kGlyphTooShort, glyph);
        return;
    }
    // The first two bytes hold the contour count as a signed number, and a negative one marks a
    // composite.
    const int16_t contours = int16_t(Read16(mGlyf, int32_t(offset)));
    if (contours >= 0)
        return;
    // Component records begin after the contour count and the four 16-bit bounds, 10 bytes in all.
    start = offset + 10;
    end = offset + size;
}

// Visits the glyph and, depth first, the components not yet seen, then answers from the finished
// record. A null entry in mRecords means not visited, so a second call for the same glyph goes
// straight to the merge at the end.
bool GFSubsetterTT::AddGlyph(int32_t glyph, GFReport& report) {
    if (glyph < 0 || glyph >= GetGlyphCount()) {
        ReportGlyph(report, kGFSubsetterTTBadGlyph, glyph);
        return false;
    }
    if (mRecords.size() <= size_t(glyph))
        mRecords.resize(size_t(glyph) + 1);
    if (!mRecords[size_t(glyph)]) {
        // Components are followed with a work list, so that long chains of nested composites
        // cannot exhaust the stack. A frame reads the components of one composite glyph; a
        // component met for the first time gets a frame of its own, and its problems reach its
        // parent when that frame ends.
        struct Frame {
            int32_t glyph;
            uint32_t cursor;
            uint32_t end;
        };
        std::vector<Frame> frames;
        Frame first{glyph, 0, 0};
        ExamineGlyph(glyph, first.cursor, first.end);
        frames.push_back(first);
        while (!frames.empty()) {
            Frame& frame = frames.back();
            // This reference outlasts a resize of mRecords below, because the vector moves the
            // pointers and not the reports they own.
            GFReport& record = *mRecords[size_t(frame.glyph)];
            // Reading goes on while at least 5 bytes are left, enough for the flags and the
            // component index. Testing end < 5 first keeps the unsigned subtraction from wrapping,
            // and it ends simple glyphs, whose range is 0 to 0, at once.
            bool stop = frame.end < 5 || frame.cursor > frame.end - 5;
            int32_t component = -1;
            if (!stop) {
                const uint32_t flags = Read16(mGlyf, int32_t(frame.cursor));
                component = int32_t(Read16(mGlyf, int32_t(frame.cursor + 2)));
                // Flags and index take 4 bytes and byte-sized arguments 2 more. Flags 0x0029 mean
                // word arguments, one scale and another component, so the step is 6 + 2 + 2 = 10.
                uint32_t step = 6;
                if (flags & kArgsAreWords)
                    step += 2;
                if (flags & kHaveScale)
                    step += 2;
                else if (flags & kHaveXYScale)
                    step += 4;
                else if (flags & kHaveTwoByTwo)
                    step += 8;
                // The cursor moves on before a child frame is pushed, so the parent resumes at its
                // next component. Without the continuation bit it jumps to the end, and the next
                // turn closes the frame.
                frame.cursor = (flags & kMoreComponents) ? frame.cursor + step : frame.end;
                if (component >= GetGlyphCount()) {
                    ReportGlyph(record, kGFSubsetterTTBadGlyph, component);
                    stop = true;
                } else {
                    if (mRecords.size() <= size_t(component))
                        mRecords.resize(size_t(component) + 1);
                    if (!mRecords[size_t(component)]) {
                        Frame child{component, 0, 0};
                        ExamineGlyph(component, child.cursor, child.end);
                        // Growing the vector can invalidate the frame reference, so the loop
                        // starts over and fetches it again.
                        frames.push_back(child);
                        continue;
                    }
                    // A component that already has a record gets no second frame. This also ends
                    // loops: if 5 uses 6 and 6 uses 5, the record of 5 exists by the time 6 is
                    // read.
                    record.Merge(*mRecords[size_t(component)]);
                    stop = record.HasErrors();
                }
            }
            if (!stop)
                continue;
            // This glyph is done: its parent takes its problems and reads on unless it failed.
            const int32_t done = frame.glyph;
            frames.pop_back();
            if (frames.empty())
                break;
            GFReport& parent = *mRecords[size_t(frames.back().glyph)];
            parent.Merge(*mRecords[size_t(done)]);
            // A failed component fails the composite, so its remaining components are not visited.
            if (parent.HasErrors())
                frames.back().cursor = frames.back().end;
        }
    }
    const GFReport& record = *mRecords[size_t(glyph)];
    report.Merge(record);
    return !record.HasErrors();
}

// Stops at the first glyph that cannot be included; glyphs added before it stay in the subset.
bool GFSubsetterTT::AddGlyphs(const GBuffer& codes, GFEncoding& encoding, GFReport* report) {
    GFReport scratch;
    GFReport& sink = report ? *report : scratch;
    // The name is checked before the cast below. A composite encoding does without cmap and post
    // if it has a CID to glyph map and a way to Unicode, through its ToUnicode map or a
    // Unicode-coded CMap. Once set, the flag stays set for later calls.
    if (!encoding.HasName(GBuffer("GFEncodingComposite"))) {
        mCmapPostNeeded = true;
    } else {
        const GFEncodingComposite& composite = static_cast<const GFEncodingComposite&>(encoding);
        if (!composite.GetCIDToGIDMap() ||
            (!composite.HasToUnicodeCMap() && !composite.GetCMap().IsUnicodeCoded()))
            mCmapPostNeeded = true;
    }
    GTable<GShortString> split;
    GFGlyphIdIterator it(split, codes, encoding);
    while (it.Next()) {
        if (!AddGlyph(it.GetGlyphIndex(), sink))
            return false;
    }
    // The loop also ends when the text cannot be split into codes, so that case is told apart from
    // a normal end here.
    if (it.HasFailed()) {
        sink.ReportCode(kGFSubsetterTTTextNotSplit);
        return false;
    }
    return true;
}

// The cast selects the const overload; without it this method would call itself without end.
bool GFSubsetterTT::IsGlyphIncluded(int32_t glyph) {
    return static_cast<const GFSubsetterTT*>(this)->IsGlyphIncluded(glyph);
}

// Included means visited and free of errors. Warnings do not exclude a glyph, and a good component
// of a failed composite stays included.
bool GFSubsetterTT::IsGlyphIncluded(int32_t glyph) const {
    return glyph >= 0 && size_t(glyph) < mRecords.size() && mRecords[size_t(glyph)] &&
           !mRecords[size_t(glyph)]->HasErrors();
}

// Walks the glyphs in index order, so the same set gives the same digest input whatever order they
// were added in.
void GFSubsetterTT::AddToDigest(GMD4& digest) {
    digest.Update("GID", 3);
    for (size_t k = 0; k < mRecords.size(); ++k) {
        if (!IsGlyphIncluded(int32_t(k)))
            continue;
        const uint32_t glyph = uint32_t(k);
        // The bytes are laid out lowest first by shifting, which makes them independent of the
        // machine: glyph 258 gives 2, 1, 0, 0.
        const unsigned char bytes[4] = {uint8_t(glyph), uint8_t(glyph >> 8), uint8_t(glyph >> 16),
                                        uint8_t(glyph >> 24)};
        digest.Update(bytes, 4);
    }
}

bool GFSubsetterTT::IsKeptTable(uint32_t tag) const {
    if (tag == GFSubsetterTTTag("cmap") || tag == GFSubsetterTTTag("post"))
        return mCmapPostNeeded;
    return std::find(std::begin(kKeptTables), std::end(kKeptTables), tag) != std::end(kKeptTables);
}

// Writes one location ahead of each glyph and one after the last, so a skipped glyph starts and
// ends at the same place. In the short form, a 35-byte glyph 0, a skipped glyph 1 and a 20-byte
// glyph 2 give the locations 0, 18, 18, 28.
void GFSubsetterTT::BuildGlyfAndLoca(GBuffer& glyf, GBuffer& loca) const {
    glyf.SetLength(0);
    loca.SetLength(0);
    const int32_t count = GetGlyphCount();
    auto appendLocation = [&]() {
        const uint32_t length = uint32_t(glyf.Length());
        if (mShortLocations)
            AppendBigEndian(loca, (length / 2) & 0xFFFF, 2);
        else
            AppendBigEndian(loca, length, 4);
    };
    for (int32_t glyph = 0; glyph < count; ++glyph) {
        appendLocation();
        if (!IsGlyphIncluded(glyph))
            continue;
        uint32_t offset = 0;
        uint32_t size = 0;
        GetLocation(glyph, offset, size);
        if (offset >= uint32_t(mGlyf.Length()))
            continue;
        // Cuts the copy at the end of the loaded outlines, so Append does not read past mGlyf.
        size = std::min<uint32_t>(size, uint32_t(mGlyf.Length()) - offset);
        glyf.Append(mGlyf.Data() + offset, int32_t(size));
        // Short locations are stored halved, so the next glyph must start on an even byte.
        if (mShortLocations && glyf.Length() % 2 != 0)
            glyf.AppendByte(0);
    }
    appendLocation();
}

void GFSubsetterTT::BuildNameTable(const GBuffer& fontName, GBuffer& out) const {
    std::vector<OrderedName> list;
    InsertName(list, {1, 0, 1, 6, fontName});
    GBuffer wide;
    // Platform 3 strings are big-endian 16-bit text, so a zero goes before each byte: "AB" becomes
    // 00 41 00 42.
    for (int32_t k = 0; k < fontName.Length(); ++k) {
        wide.AppendByte(0);
        wide.AppendByte(uint8_t(fontName.Data()[k]));
    }
    InsertName(list, {3, 1, 0x409, 6, wide});
    for (const NameRecord& record : mNames) {
        if ((record.platform != 1 && record.platform != 3) ||
            (record.name != 0 && record.name != 7) || record.length == 0)
            continue;
        GBuffer bytes;
        // A string that lies outside the file is dropped without failing the table.
        if (!ReadFontBytes(record.offset, record.length, bytes))
            continue;
        InsertName(list, {record.platform, record.encoding, record.language, record.name, bytes});
    }
    out.SetLength(0);
    const uint32_t count = uint32_t(list.size());
    AppendBigEndian(out, 0, 2);
    AppendBigEndian(out, count, 2);
    // Strings start after the 6-byte header and the 12-byte records, at byte 30 for two records.
    // Record offsets count from there, so the strings must be written in the same order as the
    // records.
    AppendBigEndian(out, 6 + 12 * count, 2);
    uint32_t offset = 0;
    for (const OrderedName& record : list) {
        AppendBigEndian(out, record.platform, 2);
        AppendBigEndian(out, record.encoding, 2);
        AppendBigEndian(out, record.language, 2);
        AppendBigEndian(out, record.name, 2);
        AppendBigEndian(out, uint32_t(record.bytes.Length()) & 0xFFFF, 2);
        AppendBigEndian(out, offset & 0xFFFF, 2);
        offset += uint32_t(record.bytes.Length());
    }
    for (const OrderedName& record : list)
        out += record.bytes;
}

// False means that the table stays out of the subset, because it is not kept, could not be read
// or, for cmap, has no codes left.
bool GFSubsetterTT::LoadTable(const TableRecord& table, GBuffer& out) const {
    out.SetLength(0);
    if (!IsKeptTable(table.tag))
        return false;
    if (table.tag == GFSubsetterTTTag("cmap")) {
        BuildSubsetCmap(mFace, *this, out);
        return out.Length() > 0;
    }
    return ReadFontBytes(table.offset, table.length, out);
}

// Builds new buffers on each call and changes no member, so it can be called again after more
// glyphs are added.
std::unique_ptr<GInStream>& GFSubsetterTT::CreateSubset(std::unique_ptr<GInStream>& out,
                                                        const GBuffer& fontName, GName& typeTag,
                                                        GFReport* report) {
    (void)report;
    typeTag = GFKinds::FontTrueType();
    GFTTTableMap tables;
    GSmartPtr<GBuffer> glyf(new GBuffer());
    GSmartPtr<GBuffer> loca(new GBuffer());
    BuildGlyfAndLoca(*glyf, *loca);
    tables.Set(GFSubsetterTTTag("glyf"), glyf);
    tables.Set(GFSubsetterTTTag("loca"), loca);
    GSmartPtr<GBuffer> name(new GBuffer());
    BuildNameTable(fontName, *name);
    tables.Set(GFSubsetterTTTag("name"), name);
    for (const TableRecord& table : mTables) {
        // The rebuilt glyf, loca and name are already in the map and must not be overwritten by
        // the source's tables. The same test makes the first loaded record win over later ones
        // with the same tag.
        if (tables.Find(table.tag))
            continue;
        GSmartPtr<GBuffer> bytes(new GBuffer());
        if (LoadTable(table, *bytes))
            tables.Set(table.tag, bytes);
    }
    // The stream shares these buffers and writes the file checksum into head, which is a copy
    // loaded for this call, so the source font stays untouched.
    out.reset(new GFTTStream(tables));
    return out;
}
