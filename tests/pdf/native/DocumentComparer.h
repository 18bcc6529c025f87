#pragma once

// Compares two open documents object by object: the one a file was read into and the one its
// saved copy was read into. Both are walked in parallel from the trailers' Root and Info; every
// reachable pair must agree in kind and value, dictionaries in their key sets (a key whose value
// is null counts as absent), arrays in order, streams in their decoded data (raw data where a
// filter is missing or refuses the original's data). Objects may be renumbered, so indirect
// objects are matched through the graph: without merging, an object of the original always
// meets the same object of the copy and the other way round; with merging, the objects met
// together must be equal. Shared by the corpus round trip and the save fuzz target.
//
// The walk keeps its own stack (no recursion), visits each indirect pair once, bounds the
// nesting of direct objects and the bytes read per stream, so hostile files end in a verdict.

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAFilterImp.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/pdf/native/DocumentWalker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace doccompare {

struct Options {
    // Equal objects of the original may have become one object of the copy.
    bool allowMerged = false;
    // The Info dictionary is compared too (a document's save stamps it, so it may not be).
    bool compareInfo = true;
    // Direct objects nested deeper than this end the comparison as "depth".
    int32_t maxDepth = 200;
    // Bytes compared per stream; the rest is not read.
    int64_t maxStreamBytes = int64_t(64) << 20;
    // Pairs of indirect objects compared when merging is allowed (an object of the original may
    // then meet several of the copy); more end the comparison as "size".
    int64_t maxPairs = 1000000;
};

struct Result {
    bool equal = true;
    // The class of the first difference: "kind", "value", "keys", "count", "stream data",
    // "storage", "reference map", "load", "depth", "size"; empty when equal.
    std::string cause;
    // Where it was met: the original's object and the path below it, and a short detail.
    std::string where;
    std::string detail;
    int64_t objects = 0;
    int64_t streams = 0;
    // Streams compared raw because a filter is missing or refused the original's data.
    int64_t rawStreams = 0;
    // Objects that the original could not load and the copy reads as null.
    int64_t unreadable = 0;
};

namespace detail {

inline std::string IdText(const GAObject& object) {
    return std::to_string(object->GetObjNum()) + " " + std::to_string(object->GetGenNum()) + " R";
}

inline std::string KeyText(const GName& key) {
    const GBuffer& text = key.Text();
    return "/" + std::string(text.Data(), size_t(text.Length()));
}

// Whether the numbers agree as a writer of this system could print them: integers exactly,
// reals to five decimals or six significant digits, and clamped to the range -1e50 to 1e50 it
// writes.
inline bool SameNumber(const GANumber& a, const GANumber& b) {
    if (a.IsInteger() && b.IsInteger())
        return a.GetInt() == b.GetInt();
    const double x = std::clamp(a.GetReal(), -1e50, 1e50);
    const double y = std::clamp(b.GetReal(), -1e50, 1e50);
    if (x == y)
        return true;
    const double scale = std::max({1.0, std::fabs(x), std::fabs(y)});
    return std::fabs(x - y) <= scale * 1e-5;
}

inline bool HasUnknownFilter(const GAStream& stream) {
    GTable<GAFilter> filters;
    stream.GetFilters(filters);
    for (int32_t i = 0; i < filters.GetCount(); ++i) {
        if (!filters[i].IsValid() || filters[i].GetImp()->GetFilterType() == GAFilterImp::kUnknown)
            return true;
    }
    return false;
}

enum class DataVerdict { kEqual, kDifferent, kFirstFailed, kSecondFailed };

// Reads both streams side by side in blocks and compares them as they come, so that neither is
// held whole.
inline DataVerdict CompareData(const GAStream& a, const GAStream& b, bool decode, int64_t limit,
                               std::string& detail) {
    std::unique_ptr<GInStream> in[2];
    std::string pending[2];
    bool ended[2] = {false, false};
    int64_t compared = 0;
    for (int side = 0; side < 2; ++side) {
        try {
            in[side].reset((side == 0 ? a : b).OpenData(decode));
        } catch (const GException&) {
            return side == 0 ? DataVerdict::kFirstFailed : DataVerdict::kSecondFailed;
        }
        ended[side] = !in[side];
    }
    GBuffer block;
    while (compared < limit) {
        for (int side = 0; side < 2; ++side) {
            while (!ended[side] && pending[side].size() < (size_t(1) << 16)) {
                int32_t n = 0;
                try {
                    n = in[side]->Read(block, 1 << 16);
                } catch (const GException&) {
                    return side == 0 ? DataVerdict::kFirstFailed : DataVerdict::kSecondFailed;
                }
                if (n <= 0)
                    ended[side] = true;
                else
                    pending[side].append(block.Data(), size_t(n));
            }
        }
        const size_t common = std::min(pending[0].size(), pending[1].size());
        if (pending[0].compare(0, common, pending[1], 0, common) != 0) {
            size_t at = 0;
            while (pending[0][at] == pending[1][at])
                ++at;
            detail = "bytes differ at " + std::to_string(compared + int64_t(at));
            return DataVerdict::kDifferent;
        }
        pending[0].erase(0, common);
        pending[1].erase(0, common);
        compared += int64_t(common);
        if (ended[0] && ended[1] && pending[0].empty() && pending[1].empty())
            return DataVerdict::kEqual;
        if ((ended[0] && pending[0].empty() && !pending[1].empty()) ||
            (ended[1] && pending[1].empty() && !pending[0].empty())) {
            detail = "lengths differ after " + std::to_string(compared);
            return DataVerdict::kDifferent;
        }
    }
    return DataVerdict::kEqual;
}

enum class StreamKeys { kNone, kRaw, kDecoded };

class Comparer {
public:
    explicit Comparer(const Options& options) : mOptions(options) {}

    // Compares the pair and everything below it; pairs met again are not compared twice.
    void Add(const GAObject& first, const GAObject& second, std::string where) {
        mPending.push_back(Item{first, second, std::move(where), 0});
    }

    Result Run() {
        while (!mPending.empty() && mResult.equal) {
            Item item = std::move(mPending.back());
            mPending.pop_back();
            Visit(item);
        }
        return mResult;
    }

private:
    struct Item {
        GAObject first;
        GAObject second;
        std::string where;
        int32_t depth;
    };

    void Fail(const char* cause, const std::string& where, std::string detail = std::string()) {
        if (!mResult.equal)
            return;
        mResult.equal = false;
        mResult.cause = cause;
        mResult.where = where;
        mResult.detail = std::move(detail);
    }

    // Loads one child on each side and queues the pair, unless a load settles it here.
    template <class Load>
    void AddChild(Load&& load, const std::string& where, int32_t depth) {
        GAObject values[2];
        bool failed[2] = {false, false};
        for (int side = 0; side < 2; ++side) {
            try {
                values[side] = load(side);
            } catch (const GException&) {
                failed[side] = true;
            }
        }
        if (failed[0]) {
            if (failed[1] || values[1].IsNull())
                ++mResult.unreadable;
            else
                Fail("load", where, "the original cannot load what the copy can");
            return;
        }
        if (failed[1]) {
            Fail("load", where, "the copy cannot load what the original can");
            return;
        }
        mPending.push_back(Item{values[0], values[1], where, depth + 1});
    }

    // Keys whose values are not null; a null entry is the same as an absent one. Of a stream
    // dictionary the keys that describe its encoding are left out when the data was compared
    // decoded (the copy may store it otherwise), and its Length always (it describes the raw
    // bytes of one file).
    static void LiveKeys(const GADict& dict, StreamKeys streamKeys, std::vector<std::string>& keys,
                         std::vector<GName>& names) {
        static const GName kLength("Length");
        static const GName kFilter("Filter");
        static const GName kDecodeParms("DecodeParms");
        static const GName kDL("DL");
        GADictIterator it{dict};
        GName key;
        while (it.NextKey(key)) {
            if (streamKeys != StreamKeys::kNone && key == kLength)
                continue;
            if (streamKeys == StreamKeys::kDecoded &&
                (key == kFilter || key == kDecodeParms || key == kDL))
                continue;
            GAObject value;
            try {
                value = dict.Get(key);
            } catch (const GException&) {
                // Unreadable values are compared (and counted) as entries.
            }
            if (value.IsValid() && value.IsNull())
                continue;
            names.push_back(key);
        }
        std::sort(names.begin(), names.end(),
                  [](const GName& x, const GName& y) { return x.Text() < y.Text(); });
        for (const GName& name : names)
            keys.push_back(KeyText(name));
    }

    // Strictly, indirect objects correspond one to one. With merging, equal objects of the
    // original may have become one object of the copy, and objects that point to them may then
    // have been merged with equal objects pointing elsewhere: an object of the original may
    // meet several objects of the copy, each of which must be equal to it. Pairs are then
    // compared once each.
    bool MatchIndirect(const Item& item) {
        const bool indirect[2] = {item.first->IsIndirect(), item.second->IsIndirect()};
        if (indirect[0] != indirect[1]) {
            Fail("storage", item.where,
                 indirect[0] ? "indirect became direct" : "direct became indirect");
            return false;
        }
        if (!indirect[0])
            return true;
        const uint64_t a = docwalk::IdKey(item.first->GetObjNum(), item.first->GetGenNum());
        const uint64_t b = docwalk::IdKey(item.second->GetObjNum(), item.second->GetGenNum());
        if (mOptions.allowMerged) {
            if (!mPairs.emplace(a, b).second)
                return false;
            if (int64_t(mPairs.size()) > mOptions.maxPairs) {
                Fail("size", item.where);
                return false;
            }
            ++mResult.objects;
            return true;
        }
        const auto forward = mForward.emplace(a, b);
        if (forward.first->second != b) {
            Fail("reference map", item.where,
                 IdText(item.first) + " met as two objects of the copy");
            return false;
        }
        const auto backward = mBackward.emplace(b, a);
        if (backward.first->second != a) {
            Fail("reference map", item.where,
                 IdText(item.second) + " of the copy stands for two objects of the original");
            return false;
        }
        if (!forward.second)
            return false; // compared already, or waiting on the stack
        ++mResult.objects;
        return true;
    }

    void Visit(const Item& item) {
        const GAObject& a = item.first;
        const GAObject& b = item.second;
        // A null (also a reference to a missing object) has no identity worth matching.
        if (a.IsNull() || b.IsNull()) {
            if (a.IsNull() != b.IsNull())
                Fail("kind", item.where, a.IsNull() ? "null became a value" : "value became null");
            return;
        }
        if (a.GetType() != b.GetType()) {
            Fail("kind", item.where,
                 "kind " + std::to_string(a.GetType()) + " became " + std::to_string(b.GetType()));
            return;
        }
        if (!MatchIndirect(item))
            return;
        if (item.depth > mOptions.maxDepth) {
            Fail("depth", item.where);
            return;
        }
        const std::string where = a->IsIndirect() ? IdText(a) : item.where;
        switch (a.GetType()) {
        case GAObjectImp::kBool:
            if (GABool(a).GetValue() != GABool(b).GetValue())
                Fail("value", where, "boolean");
            break;
        case GAObjectImp::kNumber:
            if (!SameNumber(GANumber(a), GANumber(b)))
                Fail("value", where,
                     "number " + std::to_string(GANumber(a).GetReal()) + " became " +
                         std::to_string(GANumber(b).GetReal()));
            break;
        case GAObjectImp::kName:
            if (GAName(a).GetValue() != GAName(b).GetValue())
                Fail("value", where, "name");
            break;
        case GAObjectImp::kString:
            if (GAString(a).GetBytes() != GAString(b).GetBytes())
                Fail("value", where, "string");
            break;
        case GAObjectImp::kArray:
            VisitArray(GAArray(a), GAArray(b), where, item.depth);
            break;
        case GAObjectImp::kDict:
            VisitDict(GADict(a), GADict(b), StreamKeys::kNone, where, item.depth);
            break;
        case GAObjectImp::kStream:
            VisitStream(GAStream(a), GAStream(b), where, item.depth);
            break;
        default:
            break;
        }
    }

    void VisitArray(const GAArray& a, const GAArray& b, const std::string& where, int32_t depth) {
        const int32_t count = a.GetCount();
        if (count != b.GetCount()) {
            Fail("count", where,
                 std::to_string(count) + " elements became " + std::to_string(b.GetCount()));
            return;
        }
        for (int32_t i = count - 1; i >= 0; --i) {
            AddChild([&](int side) { return (side == 0 ? a : b).Get(i); },
                     where + "[" + std::to_string(i) + "]", depth);
        }
    }

    void VisitDict(const GADict& a, const GADict& b, StreamKeys streamKeys,
                   const std::string& where, int32_t depth) {
        std::vector<std::string> keys[2];
        std::vector<GName> names[2];
        LiveKeys(a, streamKeys, keys[0], names[0]);
        LiveKeys(b, streamKeys, keys[1], names[1]);
        if (keys[0] != keys[1]) {
            std::string missing;
            for (const std::string& key : keys[0]) {
                if (!std::binary_search(keys[1].begin(), keys[1].end(), key))
                    missing += " -" + key;
            }
            for (const std::string& key : keys[1]) {
                if (!std::binary_search(keys[0].begin(), keys[0].end(), key))
                    missing += " +" + key;
            }
            Fail("keys", where, missing);
            return;
        }
        for (size_t i = names[0].size(); i-- > 0;) {
            const GName& key = names[0][i];
            AddChild([&](int side) { return (side == 0 ? a : b).Get(key); },
                     where + keys[0][i], depth);
        }
    }

    void VisitStream(const GAStream& a, const GAStream& b, const std::string& where,
                     int32_t depth) {
        ++mResult.streams;
        std::string detail;
        bool decode = !HasUnknownFilter(a);
        DataVerdict verdict = CompareData(a, b, decode, mOptions.maxStreamBytes, detail);
        if (decode && verdict == DataVerdict::kFirstFailed) {
            decode = false;
            verdict = CompareData(a, b, false, mOptions.maxStreamBytes, detail);
        }
        if (!decode)
            ++mResult.rawStreams;
        switch (verdict) {
        case DataVerdict::kEqual:
            break;
        case DataVerdict::kDifferent:
            Fail("stream data", where, detail);
            return;
        case DataVerdict::kFirstFailed:
            // Not even the raw data of the original reads: nothing to compare with.
            ++mResult.unreadable;
            break;
        case DataVerdict::kSecondFailed:
            Fail("stream data", where, "the copy's data does not read");
            return;
        }
        VisitDict(a.GetDict(), b.GetDict(), decode ? StreamKeys::kDecoded : StreamKeys::kRaw, where,
                  depth);
    }

    Options mOptions;
    Result mResult;
    std::vector<Item> mPending;
    std::unordered_map<uint64_t, uint64_t> mForward;
    std::unordered_map<uint64_t, uint64_t> mBackward;
    std::set<std::pair<uint64_t, uint64_t>> mPairs;
};

} // namespace detail

// Compares two objects and everything reachable from them.
inline Result CompareObjects(const GAObject& first, const GAObject& second,
                             const Options& options = Options()) {
    detail::Comparer comparer(options);
    comparer.Add(first, second, "top");
    return comparer.Run();
}

// Compares what the trailers' Root and Info lead to, in one walk, so that an object reached
// from both is matched consistently.
inline Result CompareDocuments(const GADoc& original, const GADoc& copy,
                               const Options& options = Options()) {
    static const GName kRoot("Root");
    static const GName kInfo("Info");
    detail::Comparer comparer(options);
    const GADict trailers[2] = {docwalk::GetTrailer(original), docwalk::GetTrailer(copy)};
    for (const GName* key : {&kInfo, &kRoot}) {
        if (key == &kInfo && !options.compareInfo)
            continue;
        GAObject values[2];
        bool failed[2] = {false, false};
        for (int side = 0; side < 2; ++side) {
            try {
                values[side] = trailers[side].Get(*key);
            } catch (const GException&) {
                failed[side] = true;
            }
        }
        if (failed[0] && failed[1])
            continue;
        if (failed[0] || failed[1]) {
            Result result;
            result.equal = false;
            result.cause = "load";
            result.where = "trailer" + detail::KeyText(*key);
            return result;
        }
        comparer.Add(values[0], values[1], "trailer" + detail::KeyText(*key));
    }
    return comparer.Run();
}

} // namespace doccompare
