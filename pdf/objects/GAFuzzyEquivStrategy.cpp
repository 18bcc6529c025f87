#include "pdf/objects/GAFuzzyEquivStrategy.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GStreamTokenizer.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/filters/GBitExpander.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictImp.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

const GName kGAFuzzyEquivStrategyLength("Length");
const GName kSubtype("Subtype");
const GName kBitsPerComponent("BitsPerComponent");
const GName kType("Type");
const GName kContents("Contents");

constexpr double kNumberTolerance = 3e-05;
constexpr double kNumberRelative = 1e-06;
constexpr double kContentAbsolute = 1.1e-05;
constexpr int32_t kGAFuzzyEquivStrategyChunk = 4096;

const GTable<uint8_t>& ContentDelimiters() {
    static const GTable<uint8_t> delimiters{'\t', 8,   0x0B, '\r', '\n', 0,
                                            ' ',  '/', '(',  ')',  '[',  ']'};
    return delimiters;
}

const GDict<GBuffer, int32_t>& NoKeywords() {
    static const GDict<GBuffer, int32_t> keywords;
    return keywords;
}

bool IsWhitespaceToken(const GStreamTokenizer& tokens) {
    if (tokens.GetTokenType() != GStreamTokenizer::kDelimiter)
        return false;
    switch (static_cast<uint8_t>(tokens.GetTokenText().Data()[0])) {
    case '\t':
    case 0x0B:
    case '\r':
    case '\n':
    case ' ':
        return true;
    default:
        return false;
    }
}

bool IsNumberToken(int32_t type) {
    return type == GStreamTokenizer::kInteger || type == GStreamTokenizer::kReal;
}

// Fills out with up to kChunk bytes; a short read before the end does not end the chunk, so
// that chunk lengths compare the data and not how the filters happened to deliver it.
int32_t ReadChunk(GInStream& in, GBuffer& out) {
    out = GBuffer();
    GBuffer piece;
    while (out.Length() < kGAFuzzyEquivStrategyChunk) {
        if (in.Read(piece, kGAFuzzyEquivStrategyChunk - out.Length()) <= 0)
            break;
        out += piece;
    }
    return out.Length();
}

// A page's contents as one decoded stream: a stream, or the streams of an array read one after
// another; null when the dictionary is no page or has no such contents.
GInStream* OpenPageContents(const GAObject& dict) {
    const GADict page(dict);
    const GAObject type = page.Get(kType);
    if (type.GetType() != GAObjectImp::kName || !GAName(type).Equals(GBuffer("Page")))
        return nullptr;
    const GAObject contents = page.Get(kContents);
    if (contents.GetType() == GAObjectImp::kStream)
        return GAStream(contents).OpenData(true);
    if (contents.GetType() != GAObjectImp::kArray)
        return nullptr;
    const GAArray parts(contents);
    GBuffer* all = new GBuffer;
    std::unique_ptr<GMemoryInStream> joined(new GMemoryInStream(all));
    for (int32_t i = 0; i < parts.GetCount(); ++i) {
        const GAObject part = parts.Get(i);
        if (part.GetType() != GAObjectImp::kStream)
            continue;
        GBuffer data;
        GAStream(part).GetData(data);
        *all += data;
    }
    return joined.release();
}

} // namespace

GAFuzzyEquivStrategy::GAFuzzyEquivStrategy()
    : mRelTolerance(0.01), mSampleTolerance(2), mInStreamDict(false), mMatchNames(true),
      mComparePageContents(false), mIgnoreWhitespace(false) {}

GAFuzzyEquivStrategy::~GAFuzzyEquivStrategy() = default;

bool GAFuzzyEquivStrategy::AcceptEntry(const GName& key, const GAObject& value) {
    if (mInStreamDict && key == kGAFuzzyEquivStrategyLength)
        return false;
    return GAPartialEquivalenceStrategy::AcceptEntry(key, value);
}

bool GAFuzzyEquivStrategy::CompareNumbers(const GAObject& first, const GAObject& second) {
    bool result = false;
    if (SettleLeaf(first, second, GAObjectImp::kNumber, result))
        return result;
    const double a = GANumber(first).GetReal();
    const double b = GANumber(second).GetReal();
    if (IsNearlyEqual(a, b, kNumberTolerance, GComparisonTolerance::GetRelative()))
        return true;
    return a != 0 && std::fabs((a - b) / a) < kNumberRelative;
}

bool GAFuzzyEquivStrategy::CompareStreams(const GAObject& first, const GAObject& second) {
    bool result = false;
    if (Settle(first, second, GAObjectImp::kStream, result))
        return result;
    const Nesting nesting(*this);
    if (nesting.TooDeep())
        return Answer(first, second, false);
    const GAStream a(first);
    const GAStream b(second);
    const GADict dictA = a.GetDict();
    const bool saved = mInStreamDict;
    mInStreamDict = true;
    bool dictsEqual = false;
    try {
        dictsEqual = dictA->IsEquivalent(b.GetDict(), *this);
    } catch (...) {
        mInStreamDict = saved;
        throw;
    }
    mInStreamDict = saved;
    if (!dictsEqual)
        return Answer(first, second, false);
    try {
        {
            std::unique_ptr<GInStream> rawA(a.OpenData(false));
            std::unique_ptr<GInStream> rawB(b.OpenData(false));
            if (rawA->ContentEquals(*rawB))
                return true;
        }
        const GAObject subtype = dictA.Get(kSubtype);
        bool equal;
        if (subtype.GetType() == GAObjectImp::kName && GAName(subtype).Equals(GBuffer("Image"))) {
            const GAObject bits = dictA.Get(kBitsPerComponent);
            const int32_t bitsPerComponent =
                bits.GetType() == GAObjectImp::kNumber ? GANumber(bits).GetInt() : 8;
            equal = CompareImageData(a.OpenData(true), b.OpenData(true), bitsPerComponent);
        } else {
            equal = CompareContents(a.OpenData(true), b.OpenData(true));
        }
        return Answer(first, second, equal);
    } catch (const GSimpleException&) {
        return Answer(first, second, false);
    }
}

bool GAFuzzyEquivStrategy::CompareContents(GInStream* first, GInStream* second) {
    std::unique_ptr<GInStream> ownedA(first);
    std::unique_ptr<GInStream> ownedB(second);
    GStreamTokenizer a(ownedA.release(), NoKeywords(), ContentDelimiters());
    GStreamTokenizer b(ownedB.release(), NoKeywords(), ContentDelimiters());
    for (;;) {
        int32_t typeA = a.NextToken();
        int32_t typeB = b.NextToken();
        if (mIgnoreWhitespace) {
            while (IsWhitespaceToken(a))
                typeA = a.NextToken();
            while (IsWhitespaceToken(b))
                typeB = b.NextToken();
        }
        if (typeA == GStreamTokenizer::kEnd || typeB == GStreamTokenizer::kEnd)
            return typeA == typeB;
        if (IsNumberToken(typeA) && IsNumberToken(typeB)) {
            if (typeA == GStreamTokenizer::kInteger && typeB == GStreamTokenizer::kInteger) {
                if (a.GetLong() != b.GetLong())
                    return false;
                continue;
            }
            const double x =
                typeA == GStreamTokenizer::kInteger ? double(a.GetLong()) : a.GetReal();
            const double y =
                typeB == GStreamTokenizer::kInteger ? double(b.GetLong()) : b.GetReal();
            const bool near = std::fabs(x - y) <= kContentAbsolute ||
                              (x + y != 0 && std::fabs((x - y) / ((x + y) / 2)) <= mRelTolerance);
            if (!near)
                return false;
            continue;
        }
        if (typeA != typeB || a.GetTokenText() != b.GetTokenText())
            return false;
        if (typeA == GStreamTokenizer::kDelimiter && !mMatchNames &&
            a.GetTokenText().Data()[0] == '/') {
            // The resource names may differ: only the kind of what follows the slash counts.
            typeA = a.NextToken();
            typeB = b.NextToken();
            if (typeA != typeB)
                return false;
            if (typeA != GStreamTokenizer::kWord && a.GetTokenText() != b.GetTokenText())
                return false;
            if (typeA == GStreamTokenizer::kEnd)
                return true;
        }
    }
}

bool GAFuzzyEquivStrategy::CompareImageData(GInStream* first, GInStream* second,
                                            int32_t bitsPerComponent) {
    std::unique_ptr<GInStream> a(first);
    std::unique_ptr<GInStream> b(second);
    const bool packed = bitsPerComponent == 1 || bitsPerComponent == 2 || bitsPerComponent == 4;
    if (packed) {
        a.reset(new GBitExpander(a.release(), bitsPerComponent));
        b.reset(new GBitExpander(b.release(), bitsPerComponent));
    }
    const int32_t tolerance = bitsPerComponent >= 8 ? mSampleTolerance : 0;
    GBuffer chunkA;
    GBuffer chunkB;
    for (;;) {
        const int32_t n = ReadChunk(*a, chunkA);
        if (n != ReadChunk(*b, chunkB))
            return false;
        if (n == 0)
            return true;
        const uint8_t* x = reinterpret_cast<const uint8_t*>(chunkA.Data());
        const uint8_t* y = reinterpret_cast<const uint8_t*>(chunkB.Data());
        for (int32_t i = 0; i < n; ++i) {
            const int32_t difference = int32_t(x[i]) - int32_t(y[i]);
            if (difference > tolerance || -difference > tolerance)
                return false;
        }
    }
}

bool GAFuzzyEquivStrategy::CompareDicts(const GAObject& first, const GAObject& second) {
    if (!mComparePageContents && mMatchNames)
        return GADefaultEquivStrategy::CompareDicts(first, second);
    bool result = false;
    if (Settle(first, second, GAObjectImp::kDict, result))
        return result;
    const Nesting nesting(*this);
    if (nesting.TooDeep())
        return Answer(first, second, false);
    if (CompareCounts() && first->AsDict()->GetCount() != second->AsDict()->GetCount())
        return Answer(first, second, false);
    bool skipContents = false;
    if (mComparePageContents) {
        try {
            std::unique_ptr<GInStream> contentsA(OpenPageContents(first));
            std::unique_ptr<GInStream> contentsB(OpenPageContents(second));
            if (contentsA || contentsB) {
                // A page without contents draws what an empty stream draws.
                if (!contentsA)
                    contentsA.reset(new GMemoryInStream(new GBuffer));
                if (!contentsB)
                    contentsB.reset(new GMemoryInStream(new GBuffer));
                if (!CompareContents(contentsA.release(), contentsB.release()))
                    return Answer(first, second, false);
                skipContents = true;
            }
        } catch (const GSimpleException&) {
            return Answer(first, second, false);
        }
    }
    bool equal = MatchValues(second, first, skipContents);
    if (equal && !CompareCounts())
        equal = MatchValues(first, second, skipContents);
    return Answer(first, second, equal);
}

bool GAFuzzyEquivStrategy::MatchValues(const GAObject& from, const GAObject& to,
                                       bool skipContents) {
    GADictIterator it{GADict(from)};
    GName key;
    GAObject value;
    while (it.Next(key, value)) {
        if ((skipContents && key == kContents) || !AcceptEntry(key, value))
            continue;
        PushKey(key);
        const bool found = HasEquivalentValue(to, value, skipContents);
        PopKey();
        if (!found)
            return false;
    }
    return true;
}

bool GAFuzzyEquivStrategy::HasEquivalentValue(const GAObject& dict, const GAObject& value,
                                              bool skipContents) {
    GADictIterator it{GADict(dict)};
    GName key;
    GAObject candidate;
    while (it.Next(key, candidate)) {
        if (skipContents && key == kContents)
            continue;
        if (candidate->IsEquivalent(value, *this))
            return true;
    }
    return false;
}
