#pragma once

#include "core/containers/GTable.h"
#include "core/text/GShortString.h"

#include <cstdint>
#include <utility>

class GFCMapCID;

// Every code of a code-to-CID CMap with the CID the CMap gives it, each code once, the used
// CMaps' mappings included. The walk is a snapshot taken at construction; Next hands the pairs
// out one by one.
class GFCMapCIDWalk {
public:
    // Modes: ordinary mappings only, and notdef mappings only; any other value walks both.
    enum : int32_t { kOrdinary = 0, kNotdefOnly = 2 };
    // A walk lists at most this many codes (over the whole usecmap chain): far more than any
    // published CMap maps, far fewer than hostile ranges can claim.
    static constexpr int64_t kMaxPairs = int64_t(1) << 21;

    // Sorted hands out shorter codes first, codes of one length by ascending bytes. 700010 for
    // an empty handle; 700041 when the CMap would list more than kMaxPairs codes.
    GFCMapCIDWalk(const GFCMapCID& cmap, int32_t mode, bool sorted);
    GFCMapCIDWalk(const GFCMapCIDWalk&) = delete;
    GFCMapCIDWalk& operator=(const GFCMapCIDWalk&) = delete;
    ~GFCMapCIDWalk();

    // Makes the next pair current; false at the end (empty code, CID -1).
    bool Next();
    const GShortString& GetCode() const { return mCode; }
    int32_t GetCID() const { return mCID; }
    // Pairs not handed out yet.
    int32_t GetRemaining() const { return mPairs.GetCount(); }

private:
    // Pairs in descending order of code: Next takes them from the end.
    GTable<std::pair<GShortString, int32_t>> mPairs;
    GShortString mCode;
    int32_t mCID;
};
