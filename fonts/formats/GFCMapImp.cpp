/*
 * Cuts byte strings into codes along a chain of CMaps and keeps the program a CMap came from
 * compressed in memory. Code-space lookups start at the CMap itself and follow mParent outwards,
 * which ends because SetUseCMap refuses a chain that leads back. KeepProgram fills mSource and
 * OpenSource hands out rewound clones of it, so copies of a CMap can share one mSource.
 */
#include "fonts/formats/GFCMapImp.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GShortString.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"
#include "pdf/filters/GFlateDecode.h"
#include "pdf/filters/GFlateEncode.h"

#include <algorithm>

namespace {

// Compares UTF-16 units: in "Identity-V", ten units, the hyphen must be at 8 and the V at 9. The
// count test keeps count - 2 from going negative.
bool EndsInVertical(const GString& name) {
    const GBuffer units = name.Encode(GUnicodeEncodingGet());
    const int32_t count = units.Length() / 2;
    return count >= 2 && units.FindUnit16(u'-', count - 2) == count - 2 &&
           units.FindUnit16(u'V', count - 1) == count - 1;
}

constexpr int32_t kProgramLevel = 1;

} // namespace

GFCMapImp::GFCMapImp(const GString& name, int32_t cmapType)
    : mMaxCodeLength(0), mName(name), mVersion(0), mCMapType(cmapType),
      mWritingMode(EndsInVertical(name) ? 1 : 0), mSupplement(0) {}

// The base is default-constructed, so the paths have to be carried over by hand.
GFCMapImp::GFCMapImp(const GFCMapImp& other)
    : GFParsedStreamImp(), mUseCMapName(other.mUseCMapName), mParent(other.mParent),
      mCodeSpace(other.mCodeSpace), mMaxCodeLength(other.mMaxCodeLength), mName(other.mName),
      mVersion(other.mVersion), mCMapType(other.mCMapType), mWritingMode(other.mWritingMode),
      mRegistry(other.mRegistry), mOrdering(other.mOrdering), mSupplement(other.mSupplement),
      mSource(other.mSource) {
    SetPaths(other.GetPaths());
}

GFCMapImp::GFCMapImp(GInStream& stream)
    : mMaxCodeLength(0), mVersion(-1), mCMapType(-1), mWritingMode(0), mSupplement(-1) {
    KeepProgram(stream);
}

void GFCMapImp::KeepProgram(GInStream& stream) {
    // The encoder reads a clone, so the caller's stream keeps its position.
    std::unique_ptr<GInStream> clone(stream.Clone());
    GInStream& program = clone ? *clone : stream;
    program.Rewind();
    // The fastest level: a font search reads every CMap on the machine, and at the usual level
    // compressing them costs more than reading them, for a copy only an eighth smaller.
    GFlateEncode encoder(program, kProgramLevel);
    std::unique_ptr<GBuffer> compressed(new GBuffer());
    GBuffer chunk;
    while (encoder.Read(chunk, GInStream::kCopyChunkSize) > 0)
        compressed->Append(chunk.Data(), chunk.Length());
    GInStream* memory = new GMemoryInStream(compressed.release());
    // Assigned last: if reading or compressing throws, the program kept before stays in place.
    mSource = std::make_shared<GFlateDecode>(memory);
}

GFCMapImp::~GFCMapImp() = default;

GName GFCMapImp::GetKind() const {
    return GFKinds::CMap();
}

bool GFCMapImp::IsKindOf(const GName& kind) const {
    return kind == GFKinds::CMap() || GFParsedStreamImp::IsKindOf(kind);
}

void GFCMapImp::SetUseCMap(GFCMapImp* parent) {
    // A chain that came back to this CMap would make every lookup run round it for ever.
    for (const GFCMapImp* ancestor = parent; ancestor; ancestor = ancestor->mParent.Get()) {
        if (ancestor == this)
            throw GFException();
    }
    // Reached only once the whole chain has been checked, so a refused parent leaves the old one
    // in place.
    mParent = parent;
}

void GFCMapImp::AddCodeSpaceRange(const GCodeRange& range) {
    mCodeSpace.Append(range);
    mMaxCodeLength = std::max<int32_t>(mMaxCodeLength, range.Length());
}

// With A using B using C, the list holds C's ranges alone, although InCodeSpace tests those of all
// three.
void GFCMapImp::GetCodeSpaceRanges(GTable<GCodeRange>& ranges) const {
    ranges.RemoveAll();
    const GFCMapImp* outermost = this;
    while (outermost->mParent.Get())
        outermost = outermost->mParent.Get();
    ranges = outermost->mCodeSpace;
}

// Covers the ancestors as InCodeSpace does: a CMap without ranges over a two-byte parent gives 2.
// With 0 or 1, SplitCodes would give up after one byte.
int32_t GFCMapImp::MaxCodeLength() const {
    int32_t longest = 0;
    for (const GFCMapImp* cmap = this; cmap; cmap = cmap->mParent.Get())
        longest = std::max(longest, cmap->mMaxCodeLength);
    return longest;
}

bool GFCMapImp::InOwnCodeSpace(const GShortString& code) const {
    for (int32_t i = mCodeSpace.GetCount() - 1; i >= 0; --i) {
        if (mCodeSpace[i].Compare(code) == 0)
            return true;
    }
    return false;
}

bool GFCMapImp::InCodeSpace(const GShortString& code) const {
    for (const GFCMapImp* cmap = this; cmap; cmap = cmap->mParent.Get()) {
        if (cmap->InOwnCodeSpace(code))
            return true;
    }
    return false;
}

// Takes the shortest prefix that lies in the code space, then goes on behind it. With ranges 00-80
// and 8140-9FFC, the bytes 41 81 40 give 41, then 81 fails alone and 8140 is taken. Empty input
// gives true and no codes.
bool GFCMapImp::SplitCodes(const GBuffer& bytes, GTable<GShortString>& codes) const {
    codes.RemoveAll();
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.Data());
    const int32_t total = bytes.Length();
    const int32_t longest = MaxCodeLength();
    GShortString code;
    int32_t position = 0;
    while (position < total) {
        int32_t length = 1;
        for (;;) {
            code.Assign(data + position, length);
            if (InCodeSpace(code))
                break;
            // With the same ranges, 41 81 stops here: codes may be 2 long, but one byte remains,
            // so the result is false with 41 listed.
            if (longest < length + 1 || total - position < length + 1)
                return false;
            ++length;
        }
        codes.Append(code);
        position += length;
    }
    return true;
}

bool GFCMapImp::GetUseCMapName(GBuffer& name) const {
    if (mUseCMapName.IsEmpty())
        return false;
    name = mUseCMapName;
    return true;
}

GInStream* GFCMapImp::OpenSource() const {
    if (!mSource)
        throw GFException(GFException::kCMapNotFound);
    GInStream* program = mSource->Clone();
    program->Rewind();
    return program;
}

bool GFCMapImp::ContentEquals(const GFCMapImp& other) const {
    if (mCodeSpace.GetCount() != other.mCodeSpace.GetCount())
        return false;
    // Compared in the order added: the same ranges in another order count as different.
    for (int32_t i = 0; i < mCodeSpace.GetCount(); ++i) {
        if (mCodeSpace[i] != other.mCodeSpace[i])
            return false;
    }
    if (mUseCMapName != other.mUseCMapName || mName != other.mName ||
        mCMapType != other.mCMapType || mWritingMode != other.mWritingMode ||
        mRegistry != other.mRegistry || mOrdering != other.mOrdering ||
        mSupplement != other.mSupplement)
        return false;
    const GFCMapImp* parent = mParent.Get();
    const GFCMapImp* theirs = other.mParent.Get();
    if (!parent || !theirs)
        return parent == theirs;
    // IsEqual is virtual, so parents are compared by their own class's rules, mappings included
    // for code-to-CID ones.
    return parent->IsEqual(*theirs);
}

GBuffer GFCMapImp::NameBytes() const {
    return mName.Encode(GAsciiEncodingGet());
}
