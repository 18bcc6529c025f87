/*
 * Turns palette indexes into colours of a base space. The PDF array gives the base, hival and
 * lookup as elements 1 to 3; the base and the decoded palette are fetched on first use and kept in
 * mBase and mPalette, while hival is read from the array at each call. A colour request runs from
 * CreateTintValue to LookupColor, which has ReadPalette decode the lookup bytes by the component
 * ranges of the base. FilterPalette sends the same palette through an image filter and builds a
 * new Indexed space from what comes out.
 */
#include "model/resources/GOIndexedSpace.h"

#include "core/containers/GTable.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/elements/GOCalibratedColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOImageChainingFilter.h"
#include "model/resources/GOIndexedSpcFilterSource.h"
#include "model/resources/GOIndexedValue.h"
#include "model/resources/GOSampleEncoder.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace {

constexpr int32_t kCouldNotGetHival = 1112019;
constexpr int32_t kWrongBaseSpace = 1112023;
constexpr int32_t kCouldNotGetColorTable = 1112026;
// A stream's lookup is read in blocks, so that a hival far beyond the data never asks for the
// whole claimed size at once.
constexpr int32_t kLookupBlock = 1 << 16;
// Palette entries pulled through a filter at a time.
constexpr int32_t kPaletteFilterBatch = 1024;

// The first size bytes of the lookup; fewer raise 1112026.
GBuffer ReadIndexedLookup(const GAObject& lookup, int64_t size) {
    GBuffer bytes;
    if (lookup.GetType() == GAObjectImp::kString) {
        GAString(lookup).GetBytes(bytes);
        // A longer string passes, as ReadPalette looks at the first size bytes only. With hival 3
        // over a three-component base, size is 12: 11 bytes raise the exception, 13 are accepted.
        if (bytes.Length() < size)
            throw GOSimpleException(kCouldNotGetColorTable);
        return bytes;
    }
    if (lookup.GetType() != GAObjectImp::kStream)
        throw GOSimpleException(kCouldNotGetColorTable);
    std::unique_ptr<GInStream> data(GAStream(lookup).OpenData(true));
    if (!data)
        throw GOSimpleException(kCouldNotGetColorTable);
    GBuffer block;
    // A short read is no error, since the next pass asks for the rest; only a read that gives
    // nothing means the data ends too early. For a size of 70000 the requests are 65536 and, if
    // that block came whole, 4464.
    while (bytes.Length() < size) {
        const int64_t wanted = std::min<int64_t>(kLookupBlock, size - bytes.Length());
        if (data->Read(block, int32_t(wanted)) <= 0)
            throw GOSimpleException(kCouldNotGetColorTable);
        bytes.Append(block.Data(), block.Length());
    }
    return bytes;
}

} // namespace

GOIndexedSpace::~GOIndexedSpace() {
    mPalette.clear();
    mBase = nullptr;
}

const GOObjectKindSet& GOIndexedSpace::GetKindSet() const {
    static const GOObjectKindSet kinds = GOUniformColorSpace::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOIndexedSpace::CloneResource(GOCloneStrategy& strategy) const {
    return Registered(new GOIndexedSpace(*this, strategy));
}

void GOIndexedSpace::Process(GOVisitor& visitor) {
    VisitAsColorSpace(visitor);
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    if (strategy.FirstVisitOfResource(GetBaseSpace(), visitor)) {
        // The local reference holds the replacement until TranslateObject has been handed its
        // pointer.
        const GSharedObject<GOResource> replacement = strategy.ReplaceResource(this);
        strategy.TranslateObject(this, replacement.Get(), false);
    }
}

int32_t GOIndexedSpace::GetHival() const {
    // Object-layer failures, the invalid object included, leave as one GOSimpleException. The sign
    // is not checked here: a negative hival is returned as it stands, and ClampValue and
    // ReadPalette each deal with it.
    try {
        if (!GetPDFObject().IsValid())
            throw GAExWrongObjectType();
        return GAArray(GetPDFObject()).GetNumber(2).GetInt();
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotGetHival);
    }
}

GAObject GOIndexedSpace::GetLookup() const {
    if (!GetPDFObject().IsValid())
        throw GAExWrongObjectType();
    return GAArray(GetPDFObject()).Get(3);
}

void GOIndexedSpace::ClampValue(GOColorValue& value) const {
    auto* index = dynamic_cast<GOIndexedValue*>(&value);
    if (!index)
        return;
    // With hival 3, index -2 becomes 0 and index 9 becomes 3. The outer limit is kept at 0 or
    // more, so that a negative hival still gives index 0.
    index->SetIndex(std::min(std::max(index->GetIndex(), 0), std::max(GetHival(), 0)));
}

std::unique_ptr<GOColorValue>
GOIndexedSpace::AdoptValue(std::unique_ptr<GOColorValue> value) const {
    if (!value)
        return nullptr;
    if (value->GetKind() == GOColorValue::kIndexed)
        return value;
    if (value->GetKind() != GOColorValue::kN || value->GetComponentCount() != 1)
        return nullptr;
    GTable<double> components;
    value->GetComponents(components);
    // A component that is no number (NaN, or infinite from a broken function) is index 0.
    if (!std::isfinite(components[0]))
        return std::make_unique<GOIndexedValue>(0);
    // 2.9 gives 2 and -2.9 gives -2. The result is not held to hival here; ClampValue and
    // LookupColor do that. The limits below matter for a component such as 3e10, whose direct
    // conversion to int32_t would be undefined.
    const double truncated = std::trunc(components[0]);
    // Beyond the integers an index can hold the nearest end stands in.
    const double limited = std::min(std::max(truncated, -2147483648.0), 2147483647.0);
    return std::make_unique<GOIndexedValue>(static_cast<int32_t>(limited));
}

std::unique_ptr<GOColorValue> GOIndexedSpace::CreateDefaultValue() const {
    return std::make_unique<GOIndexedValue>(0);
}

bool GOIndexedSpace::IsEquivalent(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    return other.GetType() == kIndexed && HasEquivalentDefinition(other);
}

bool GOIndexedSpace::IsEqual(const GOColorSpaceResource& other) const {
    // Identity is answered before the array is read, so a space with a damaged array still equals
    // itself instead of raising an exception.
    if (&other == this)
        return true;
    const auto* indexed = dynamic_cast<const GOIndexedSpace*>(&other);
    if (other.GetType() != kIndexed || !indexed)
        return false;
    if (GetHival() != indexed->GetHival())
        return false;
    if (!GetLookup().IsEquivalent(indexed->GetLookup()))
        return false;
    // GetBaseSpace is not const because it fills mBase on first use; the casts permit that in a
    // const comparison. The bases come last, after hival and lookup have had the chance to settle
    // the answer without resolving them.
    GOColorSpaceResource* mine = const_cast<GOIndexedSpace*>(this)->GetBaseSpace();
    GOColorSpaceResource* theirs = const_cast<GOIndexedSpace*>(indexed)->GetBaseSpace();
    return mine->IsEqual(*theirs);
}

void GOIndexedSpace::GetFamilyName(GBuffer& name) const {
    GOCalibratedColorSpace::ReadFamilyName(GetPDFObject(), name);
}

GOColorSpaceResource* GOIndexedSpace::LookUpBase() const {
    if (!GetPDFObject().IsValid())
        throw GAExWrongObjectType();
    // Nothing is cached here. GetBaseSpace also calls this on other Indexed spaces while it walks
    // a chain, and so leaves their mBase untouched.
    return GOObjectFactory::Instance()->GetColorSpaceResource(GAArray(GetPDFObject()).Get(1),
                                                              false);
}

GOColorSpaceResource* GOIndexedSpace::GetBaseSpace() {
    if (mBase.IsNull()) {
        GOColorSpaceResource* base = LookUpBase();
        // Palette colours are resolved through the base, so a chain of Indexed bases is walked
        // once here, without recursion, before this space commits to it.
        const GOColorSpaceResource* step = base;
        // A space that is its own base fails at depth 1, and two spaces naming each other fail at
        // depth 2. A circle further down that never returns to this space is ended by the depth
        // limit. The loop stops normally at the first step that is not an Indexed space, a null
        // one included.
        for (int32_t depth = 1;; ++depth) {
            if (step == this || depth > kMaxBaseDepth)
                throw GOSimpleException(kWrongBaseSpace);
            const auto* indexed = dynamic_cast<const GOIndexedSpace*>(step);
            if (!indexed)
                break;
            step = indexed->mBase.IsNull() ? indexed->LookUpBase() : indexed->mBase.Get();
        }
        // Stored only after the walk has succeeded, so a refused chain leaves mBase null and the
        // next call checks it again.
        mBase = base;
    }
    return mBase.Get();
}

GOColorSpaceResource* GOIndexedSpace::GetProcessSpace() {
    return GetBaseSpace()->GetProcessSpace();
}

void GOIndexedSpace::SetBaseSpace(GOColorSpaceResource* space) {
    if (!space)
        throw GOSimpleException(kWrongBaseSpace);
    const GAArray array(GetPDFObject());
    GAObject object = space->GetPDFObject();
    object.MoveToDoc(array.GetDoc(), array->IsInline());
    array.Put(1, object);
    // The cached base changes last: if one of the object calls above throws, mBase still holds the
    // earlier space.
    mBase = space;
}

int32_t GOIndexedSpace::GetComponentRanges(GTable<double>& ranges) {
    ranges.RemoveAll();
    const int32_t hival = GetHival();
    ranges.Append(0.0);
    ranges.Append(double(hival));
    // The result counts components, while the table holds two numbers for each: hival 3 gives the
    // table 0, 3 and the result 1. ReadPalette relies on the same layout when it asks its base.
    return 1;
}

void GOIndexedSpace::ReadPalette() {
    const int32_t hival = GetHival();
    auto* base = dynamic_cast<GOUniformColorSpace*>(GetBaseSpace());
    if (!base)
        throw GOSimpleException(kWrongBaseSpace);
    GTable<double> ranges;
    const int32_t n = base->GetComponentRanges(ranges);
    // The decoding loop reads up to ranges[2 * n - 1], so a shorter table must be refused before
    // it.
    if (n < 0 || ranges.GetCount() < 2 * n)
        throw GOSimpleException(kCouldNotGetColorTable);
    // Widened before the addition, as a hival of 2147483647 plus one does not fit an int32_t. A
    // hival of -1 gives no entries and is refused below, which is why a palette that was read has
    // at least one colour.
    const int64_t entries = int64_t(hival) + 1;
    if (entries <= 0 || n == 0)
        throw GOSimpleException(kCouldNotGetColorTable);
    // Computed in 64 bits and checked against the data before anything of that size is made.
    const GBuffer bytes = ReadIndexedLookup(GetLookup(), entries * n);
    // Filled as a local and moved into mPalette at the end. An exception on the way leaves
    // mPaletteRead false and no half-built palette behind.
    std::vector<GOColorNValue> palette;
    palette.reserve(size_t(entries));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.Data());
    GTable<double> components;
    for (int64_t e = 0; e < entries; ++e) {
        components.RemoveAll();
        for (int32_t c = 0; c < n; ++c) {
            const double minimum = ranges[2 * c];
            // Byte 0 maps to the minimum and byte 255 to the maximum. For a range of -128 to 127
            // the step is 1, so byte 128 gives 0; for 0 to 1, byte 51 gives 0.2. The bytes lie
            // entry by entry: with three components, component 1 of entry 2 is byte 7.
            const double step = (ranges[2 * c + 1] - minimum) / 255.0;
            components.Append(data[e * n + c] * step + minimum);
        }
        palette.emplace_back(components);
    }
    mPalette = std::move(palette);
    mPaletteRead = true;
}

const GOColorNValue& GOIndexedSpace::LookupColor(int32_t index) {
    if (!mPaletteRead)
        ReadPalette();
    // ReadPalette never leaves an empty palette, so last is at least 0. In a palette of 256
    // colours index 300 gives entry 255 and index -5 gives entry 0.
    const int32_t last = int32_t(mPalette.size()) - 1;
    return mPalette[size_t(std::min(std::max(index, 0), last))];
}

std::unique_ptr<GOColorSpec> GOIndexedSpace::CreateTintValue(const GOColorValue& value) {
    const auto* index = dynamic_cast<const GOIndexedValue*>(&value);
    if (!index)
        return nullptr;
    const GOColorNValue& entry = LookupColor(index->GetIndex());
    // The spec gets its own clone of the entry, so changing that colour does not touch the cached
    // palette.
    return std::make_unique<GOColorSpec>(GetBaseSpace(), entry.Clone());
}

std::unique_ptr<GOColorSpec> GOIndexedSpace::CreateTintValueChecked(const GOColorValue& value) {
    const std::unique_ptr<GOColorSpec> palette = CreateTintValue(value);
    return palette ? palette->ResolveThroughAlternates() : nullptr;
}

GOColorSpaceResource* GOIndexedSpace::FilterPalette(GOImageChainingFilter& filter) {
    // The source must be in place before the filter is asked for its space, its component count or
    // its pixels, since those answers may depend on the upstream.
    filter.SetUpstream(std::make_unique<GOIndexedSpcFilterSource>(*this));
    GOColorSpaceResource* output = filter.GetColorSpace();
    if (!output)
        throw GOSimpleException(kWrongBaseSpace);
    GOColorSpaceResource* base = GetBaseSpace();
    // Both conditions are needed: unchanged samples in a different space still call for a new
    // Indexed space.
    if (filter.LeavesSamplesUnchanged() &&
        (output == base || (base && output->IsEquivalent(*base))))
        return nullptr;
    // The count is a divisor in the loop below, so zero must not get through.
    const int32_t components = filter.GetComponentCount();
    if (components < 1)
        throw GOSimpleException(kWrongBaseSpace);
    GOSampleEncoder encoder(*output, 8);
    GBuffer lookup;
    GTable<double> values;
    GTable<double> entry;
    entry.Resize(components);
    int64_t entries = 0;
    while (filter.ReadPixels(values, kPaletteFilterBatch)) {
        // The values lie pixel after pixel: 12 values with three components are four entries. A
        // batch without one whole entry ends the loop even if ReadPixels answered true, which
        // keeps it from running forever.
        const int32_t got = values.GetCount() / components;
        if (got == 0)
            break;
        for (int32_t e = 0; e < got; ++e) {
            for (int32_t c = 0; c < components; ++c)
                entry[c] = values[e * components + c];
            const GBuffer& samples = encoder.Encode(entry);
            // At 8 bits a component takes one byte, the layout that ReadPalette expects of a
            // lookup. The limit keeps an entry from taking more than components bytes, which would
            // shift the entries after it.
            lookup.Append(samples.Data(), std::min(samples.Length(), components));
        }
        entries += got;
        // No Indexed space holds more entries than an int counts.
        if (entries > std::numeric_limits<int32_t>::max())
            throw GOSimpleException(kCouldNotGetColorTable);
    }
    if (entries == 0)
        return nullptr;
    // The hival is the last index, not the count: 256 entries give 255.
    return GOObjectFactory::CreateIndexedSpace(GetPDFObject().GetDoc(), *output,
                                               static_cast<int32_t>(entries - 1), lookup);
}
