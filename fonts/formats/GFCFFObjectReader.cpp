/*
 * Turns CFF bytes into a linked object model in two passes. ReadBody first reads the header and
 * the Name, Top DICT, String and Global Subr INDEXes in file order, moving mPosition along. It
 * then walks the entries of each Top DICT, and ResolveEntry replaces operands that are offsets
 * with the objects they lead to, descending into the DICTs it finds. mCache shares objects by kind
 * and byte span, while mPositions remembers where each object stood, which offsets relative to a
 * DICT need. An object must therefore be registered before its entries are resolved.
 */
#include "fonts/formats/GFCFFObjectReader.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFDictIndex.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFCFFOperands.h"

#include <utility>

namespace {

enum : int32_t {
    kNoCFFData = 700307,
    kUnsupportedVersion = 700308,
    kNoDataAfterHeader = 700309,
    kNoHeader = 700310,
    kNameMissing = 700311,
    kGFCFFObjectReaderOffsetOutOfBounds = 700312,
    kGFCFFObjectReaderCorruptData = 700313,
};

// Restores a member when the read ends, whatever its outcome.
template <class T>
class Restore {
public:
    // Takes its copy at construction, so it has to be created before the member is changed.
    explicit Restore(T& member) : mMember(member), mSaved(member) {}
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;
    ~Restore() { mMember = mSaved; }

private:
    T& mMember;
    T mSaved;
};

} // namespace

GFCFFObjectReader::GFCFFObjectReader(const uint8_t* start, const uint8_t* end, bool copy,
                                     int32_t selected)
    : mStart(start), mEnd(end), mPosition(0), mCopy(copy), mSelected(selected), mFontSet(nullptr),
      mHeaderOffSize(0) {}

GFCFFObjectReader::~GFCFFObjectReader() = default;

std::unique_ptr<GFCFFFontSet>&
GFCFFObjectReader::ReadFontSet(std::unique_ptr<GFCFFFontSet>& fontSet, GFReport* report) {
    // Any font set the handle held before is dropped first, so a failed read cannot leave an old
    // one behind.
    fontSet.reset();
    mReport.SetTarget(report);
    if (!mStart || !mEnd || mStart >= mEnd) {
        mReport.ReportError(nullptr, kNoCFFData);
        mReport.SetTarget(nullptr);
        return fontSet;
    }
    fontSet.reset(new GFCFFFontSet);
    mReport.SetFontSet(fontSet.get());
    bool ok;
    {
        // The inner scope ends before the report is detached and puts the members back on success
        // and failure alike. mFontSet is set only inside it, because GetGlyphCount needs the font
        // set while charsets and FDSelects are being measured.
        Restore<int64_t> position(mPosition);
        Restore<GFCFFFontSet*> current(mFontSet);
        Restore<int32_t> offSize(mHeaderOffSize);
        mFontSet = fontSet.get();
        ok = ReadBody(*fontSet);
    }
    mReport.SetTarget(nullptr);
    mReport.SetFontSet(nullptr);
    if (!ok)
        fontSet.reset();
    return fontSet;
}

bool GFCFFObjectReader::ReadBody(GFCFFFontSet& fontSet) {
    // The four header bytes are major, minor, header size and offSize; a fifth byte is the least
    // that can follow them.
    if (Length() < 5) {
        mReport.ReportError(nullptr, kNoHeader);
        return false;
    }
    const uint8_t major = mStart[0];
    const uint8_t minor = mStart[1];
    if (major > 1 || minor != 0) {
        GLocalizedMessage message(kUnsupportedVersion);
        message.AddIntegerArgument(major);
        message.AddIntegerArgument(minor);
        mReport.ReportErrorMessage(nullptr, message);
        return false;
    }
    fontSet.SetVersion(major, minor);
    mHeaderOffSize = mStart[3];
    // The header states its own size, so the Name INDEX is looked for there and not at a fixed
    // byte 4.
    mPosition = mStart[2];
    if (mPosition >= Length()) {
        mReport.ReportError(nullptr, kNoDataAfterHeader);
        return false;
    }
    // Has to run before the Top DICT INDEX is read, because it may change mSelected, which ReadAt
    // receives below.
    if (!ReadNameIndex(fontSet))
        return false;

    if (mPosition < 0 || mPosition >= Length()) {
        mReport.ReportError(&fontSet.topDicts, kGFCFFObjectReaderOffsetOutOfBounds);
        return false;
    }
    const int64_t topOffset = mPosition;
    const int64_t topLength = fontSet.topDicts.ReadAt(mStart + mPosition, Length() - mPosition,
                                                      mCopy, mReport, mSelected);
    if (topLength < 0)
        return false;
    // With a font selected, DICT 0 of topDicts stands for item mSelected of the bytes; for font 3
    // the offsets of item 3 give its position.
    RegisterDictIndexItems(fontSet.topDicts, topOffset, mSelected < 0 ? 0 : mSelected);
    mPosition += topLength;

    for (GFCFFIndex* index : {&fontSet.strings, &fontSet.globalSubrs}) {
        if (mPosition > Length()) {
            mReport.ReportError(index, kGFCFFObjectReaderOffsetOutOfBounds);
            return false;
        }
        const int64_t used = index->Read(mStart + mPosition, Length() - mPosition, mCopy, mReport);
        if (used < 0)
            return false;
        mPosition += used;
    }

    // One set serves all Top DICTs, so an object reached by several paths is resolved once and a
    // cycle of offsets comes to an end.
    Visited visited;
    for (int32_t t = 0; t < fontSet.topDicts.GetCount(); ++t) {
        GFCFFDict* dict = fontSet.topDicts.GetDict(t);
        if (!visited.insert(dict).second)
            continue;
        if (!ResolveDict(*dict, t, DictRole::Top, visited))
            return false;
    }
    return true;
}

// Reads the names and settles which font is kept. A selected number past the end is still accepted
// if there is just one name: 3 then becomes 0, for the Top DICT as well. With several names it is
// an error.
bool GFCFFObjectReader::ReadNameIndex(GFCFFFontSet& fontSet) {
    const int64_t used =
        fontSet.names.Read(mStart + mPosition, Length() - mPosition, mCopy, mReport);
    if (used < 0)
        return false;
    mPosition += used;
    if (mSelected < 0)
        return true;
    const int32_t count = fontSet.names.GetCount();
    if (mSelected < count) {
        GTable<int> keep;
        keep.Append(mSelected);
        return fontSet.names.KeepItems(keep);
    }
    if (count == 1) {
        mSelected = 0;
        return true;
    }
    mReport.ReportErrorWithValue(nullptr, kNameMissing, mSelected);
    return false;
}

// Works out each DICT's place from the INDEX bytes, since the DICT objects are looked up by
// position later. An INDEX at 10 with one item and offSize 1 has header 4, so offset 1 puts the
// DICT at 10 + 4 + 1 = 15.
void GFCFFObjectReader::RegisterDictIndexItems(const GFCFFDictIndex& index, int64_t offset,
                                               int32_t firstItem) {
    if (index.GetCount() == 0 || offset + 3 > Length())
        return;
    const uint8_t* data = mStart + offset;
    const int64_t count = ReadBigEndian(data, 2);
    const int32_t offSize = data[2];
    const int64_t header = 2 + (count + 1) * offSize;
    for (int32_t i = 0; i < index.GetCount(); ++i) {
        const int64_t item = int64_t(firstItem) + i;
        // The DICT INDEX's own read checked these offsets.
        const int64_t start = ReadBigEndian(data + 3 + item * offSize, offSize);
        const int64_t end = ReadBigEndian(data + 3 + (item + 1) * offSize, offSize);
        RegisterObject(index.GetSharedDict(i), offset + header + start, end - start);
    }
}

// Entries may be resolved out of order: a charset that comes before CharStrings makes
// GetGlyphCount resolve CharStrings early, and this loop then finds that entry done.
bool GFCFFObjectReader::ResolveDict(GFCFFDict& dict, int32_t topDict, DictRole role,
                                    Visited& visited) {
    for (int32_t i = 0; i < dict.GetCount(); ++i) {
        if (!ResolveEntry(dict, i, topDict, role, visited))
            return false;
    }
    return true;
}

// Only DICTs and DICT INDEXes have entries to follow; other kinds, null and objects already
// visited count as resolved.
bool GFCFFObjectReader::ResolveObject(GFCFFObject* object, int32_t topDict, DictRole role,
                                      Visited& visited) {
    if (!object || !visited.insert(object).second)
        return true;
    if (object->GetKind() == CFFObjectKind::Dict)
        return ResolveDict(*static_cast<GFCFFDict*>(object), topDict, role, visited);
    if (object->GetKind() == CFFObjectKind::DictIndex) {
        GFCFFDictIndex& index = *static_cast<GFCFFDictIndex*>(object);
        for (int32_t i = 0; i < index.GetCount(); ++i) {
            GFCFFDict* dict = index.GetDict(i);
            if (!visited.insert(dict).second)
                continue;
            if (!ResolveDict(*dict, topDict, role, visited))
                return false;
        }
    }
    return true;
}

// Works in three steps: the operator decides what kind of value is expected, the operands give the
// place and length, and the object read there takes the operands' place in the entry.
bool GFCFFObjectReader::ResolveEntry(GFCFFDict& dict, int32_t i, int32_t topDict, DictRole role,
                                     Visited& visited) {
    const uint16_t op = dict.GetOperator(i);
    CFFEntryKind target = CFFEntryKind::Operands;
    CFFObjectKind objectKind = CFFObjectKind::Data;
    DictRole below = role;
    switch (op) {
    case kCFFOpCharset:
    case kCFFOpEncoding: {
        // Small numbers name predefined tables and are not offsets: 0 to 2 for a charset, 0 or 1
        // for an Encoding. An Encoding operand of 1 stays as it is, while 2 is taken as an offset.
        const GFCFFObject* value = dict.GetValue(i);
        int32_t number;
        const bool predefined =
            dict.GetEntryKind(i) == CFFEntryKind::Operands && value &&
            value->GetKind() == CFFObjectKind::Data &&
            ReadCFFInteger(static_cast<const GFCFFData*>(value)->GetBuffer(), number) &&
            number >= 0 && number < (op == kCFFOpCharset ? 3 : 2);
        if (!predefined)
            target = CFFEntryKind::Offset;
        break;
    }
    case kCFFOpCharStrings:
        target = CFFEntryKind::Offset;
        objectKind = CFFObjectKind::Index;
        break;
    case kCFFOpPrivate:
        target = CFFEntryKind::SizeOffset;
        objectKind = CFFObjectKind::Dict;
        below = DictRole::Private;
        break;
    case kCFFOpSubrs:
        target = CFFEntryKind::RelativeOffset;
        objectKind = CFFObjectKind::Index;
        break;
    case kCFFOpFDArray:
        target = CFFEntryKind::Offset;
        objectKind = CFFObjectKind::DictIndex;
        below = DictRole::Font;
        break;
    case kCFFOpFDSelect:
        target = CFFEntryKind::Offset;
        break;
    default:
        break;
    }
    // True for entries that hold no offset, for predefined tables and for entries resolved
    // earlier, so resolving twice does no harm.
    if (dict.GetEntryKind(i) == target)
        return true;
    // Reports name this value, so they come before SetValue replaces it.
    const GFCFFObject* operands = dict.GetValue(i);
    // Offsets nest only as deep as the format does; deeper chains are hostile data.
    if ((op == kCFFOpFDArray && role != DictRole::Top) ||
        (op == kCFFOpPrivate && role == DictRole::Private)) {
        mReport.ReportError(operands, kGFCFFObjectReaderOffsetOutOfBounds);
        return false;
    }
    int64_t offset;
    int64_t length;
    if (!ReadEntryOffset(dict, i, target, offset, length)) {
        mReport.ReportError(operands, kGFCFFObjectReaderOffsetOutOfBounds);
        return false;
    }
    // Only a Private entry states its size; other lengths come from the data. The offset is
    // checked first because MeasureObject reads the byte there at once.
    if (length < 0 && offset >= 0 && offset < Length())
        length = MeasureObject(op, offset, topDict);
    // The length is compared with what remains after the offset: in 1000 bytes, a Private DICT of
    // 50 bytes at 980 fails, as only 20 are left.
    if (offset < 0 || offset >= Length() || length < 0 || length > Length() - offset) {
        mReport.ReportError(operands, kGFCFFObjectReaderOffsetOutOfBounds);
        return false;
    }
    GSmartPtr<GFCFFObject> object = GetOrReadObject(offset, length, objectKind);
    if (object.IsNull()) {
        mReport.ReportError(operands, kGFCFFObjectReaderCorruptData);
        return false;
    }
    // The entry is updated before the descent, so the objects below already see it as resolved.
    dict.SetValue(i, object);
    dict.SetEntryKind(i, target);
    return ResolveObject(object.Get(), topDict, below, visited);
}

// Leaves size at -1 unless the operands state one. A negative offset is passed on, and
// ResolveEntry rejects it.
bool GFCFFObjectReader::ReadEntryOffset(const GFCFFDict& dict, int32_t i, CFFEntryKind target,
                                        int64_t& offset, int64_t& size) {
    const GFCFFObject* value = dict.GetValue(i);
    size = -1;
    if (dict.GetEntryKind(i) != CFFEntryKind::Operands || !value ||
        value->GetKind() != CFFObjectKind::Data)
        return false;
    const GBuffer& bytes = static_cast<const GFCFFData*>(value)->GetBuffer();
    int32_t first;
    int32_t second;
    switch (target) {
    case CFFEntryKind::Offset:
        if (!ReadCFFInteger(bytes, first))
            return false;
        offset = first;
        return true;
    case CFFEntryKind::SizeOffset:
        // The size comes first and the offset second.
        if (!ReadCFFIntegerPair(bytes, first, second) || first < 0)
            return false;
        size = first;
        offset = second;
        return true;
    case CFFEntryKind::RelativeOffset: {
        // The offset counts from the start of the DICT that holds the entry, so that DICT must be
        // registered: with the DICT at 2000, an operand of 120 means 2120.
        const int64_t base = FindObjectOffset(&dict);
        if (base < 0 || !ReadCFFInteger(bytes, first))
            return false;
        offset = base + first;
        return true;
    }
    default:
        return false;
    }
}

int64_t GFCFFObjectReader::FindObjectOffset(const GFCFFObject* object) const {
    const auto found = mPositions.find(object);
    return found == mPositions.end() ? -1 : found->second.mOffset;
}

// Gives -1 when no read is running, as mFontSet is then null. Resolving CharStrings here cannot
// lead back to this method, because measuring CharStrings needs no glyph count.
int32_t GFCFFObjectReader::GetGlyphCount(int32_t topDict) {
    if (!mFontSet || topDict < 0 || topDict >= mFontSet->topDicts.GetCount())
        return -1;
    GFCFFDict& dict = *mFontSet->topDicts.GetDict(topDict);
    const int32_t i = dict.FindOperator(kCFFOpCharStrings);
    if (i < 0 || !dict.GetValue(i))
        return -1;
    if (dict.GetEntryKind(i) != CFFEntryKind::Offset) {
        Visited visited;
        if (!ResolveEntry(dict, i, topDict, DictRole::Top, visited))
            return -1;
    }
    const GFCFFObject* value = dict.GetValue(i);
    if (!value || value->GetKind() != CFFObjectKind::Index)
        return -1;
    return static_cast<const GFCFFIndex*>(value)->GetCount();
}

// Finds the length of an object whose entry does not state it, or -1 if the data end too soon or
// the format is unknown. offset must lie inside the data.
int64_t GFCFFObjectReader::MeasureObject(uint16_t op, int64_t offset, int32_t topDict) {
    const uint8_t* data = mStart + offset;
    const int64_t available = Length() - offset;
    auto byteAt = [&](int64_t at) { return at < available ? int64_t(data[at]) : int64_t(-1); };
    auto fits = [&](int64_t length) { return length <= available ? length : int64_t(-1); };
    const int64_t format = byteAt(0);
    switch (op) {
    case kCFFOpCharset: {
        const int64_t glyphs = GetGlyphCount(topDict);
        if (glyphs <= 0)
            return -1;
        // Glyph 0 is not stored, so 10 glyphs take 1 + 2 * 9 = 19 bytes.
        if (format == 0)
            return fits(1 + 2 * (glyphs - 1));
        if (format != 1 && format != 2)
            return -1;
        const int64_t rangeSize = format == 1 ? 3 : 4;
        int64_t covered = 0;
        int64_t at = 1;
        // A range covers its first glyph and left more. For 10 glyphs, ranges with left 4 and 3
        // cover 5 + 4 = 9, and in format 1 the charset ends after 1 + 2 * 3 = 7 bytes. Each range
        // covers at least one glyph, so the loop ends.
        while (covered < glyphs - 1) {
            if (at + rangeSize > available)
                return -1;
            const int64_t left = ReadBigEndian(data + at + 2, int32_t(rangeSize - 2));
            covered += left + 1;
            at += rangeSize;
        }
        return at;
    }
    case kCFFOpEncoding: {
        const int64_t count = byteAt(1);
        if (count < 0)
            return -1;
        int64_t length;
        if ((format & 0x7F) == 0)
            length = 2 + count;
        else if ((format & 0x7F) == 1)
            length = 2 + 2 * count;
        else
            return -1;
        // The high bit announces a supplement: a count byte, then three bytes per entry. Format
        // byte 0x80 with 5 codes gives 7 bytes, and 2 supplements make it 7 + 1 + 6 = 14.
        if (format & 0x80) {
            const int64_t supplements = byteAt(length);
            if (supplements < 0)
                return -1;
            length += 1 + 3 * supplements;
        }
        return fits(length);
    }
    case kCFFOpFDSelect: {
        const int64_t glyphs = GetGlyphCount(topDict);
        if (glyphs < 0)
            return -1;
        if (format == 0)
            return fits(1 + glyphs);
        // Format byte, two-byte range count, three bytes per range and a two-byte sentinel: 2
        // ranges take 5 + 6 = 11 bytes.
        if (format == 3 && available >= 3)
            return fits(5 + 3 * int64_t(ReadBigEndian(data + 1, 2)));
        return -1;
    }
    case kCFFOpCharStrings:
    case kCFFOpSubrs:
    case kCFFOpFDArray:
        // An INDEX finds its own end when read, so it is offered all the remaining bytes. The same
        // offset gives the same length each time, which keeps the cache lookup working.
        return available;
    default:
        return -1;
    }
}

GFCFFObject* GFCFFObjectReader::CreateObject(CFFObjectKind kind) {
    switch (kind) {
    case CFFObjectKind::Data:
        return new GFCFFData;
    case CFFObjectKind::Index:
        return new GFCFFIndex;
    case CFFObjectKind::Dict:
        return new GFCFFDict;
    case CFFObjectKind::DictIndex:
        return new GFCFFDictIndex;
    }
    return nullptr;
}

GSmartPtr<GFCFFObject> GFCFFObjectReader::GetOrReadObject(int64_t offset, int64_t length,
                                                          CFFObjectKind kind) {
    // The kind's value less one picks the cache, so CFFObjectKind must run from 1 without gaps and
    // match the size of mCache. The same bytes read as two kinds become two objects.
    Cache& cache = mCache[int32_t(kind) - 1];
    const auto found = cache.find(Span{offset, length});
    if (found != cache.end())
        return found->second;
    GSmartPtr<GFCFFObject> object(CreateObject(kind));
    // A failed read is not cached; the null result makes ResolveEntry report the entry.
    if (object->Read(mStart + offset, length, mCopy, mReport) < 0)
        return GSmartPtr<GFCFFObject>();
    // Registered before the caller resolves its entries, so a Subrs offset in a Private DICT finds
    // its base.
    RegisterObject(object, offset, length);
    if (kind == CFFObjectKind::DictIndex)
        RegisterDictIndexItems(*static_cast<GFCFFDictIndex*>(object.Get()), offset, 0);
    return object;
}

void GFCFFObjectReader::RegisterObject(const GSmartPtr<GFCFFObject>& object, int64_t offset,
                                       int64_t length) {
    // emplace keeps an entry that is already there, so the first object registered for a span
    // remains the shared one.
    mCache[int32_t(object->GetKind()) - 1].emplace(Span{offset, length}, object);
    mPositions.emplace(object.Get(), Span{offset, length});
}
