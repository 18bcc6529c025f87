#pragma once

// The storage of a colour-information report, shared by the report and its iterators only.

#include "core/containers/GDict.h"
#include "core/memory/GSharedObject.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GACachingHashingStrategy.h"
#include "visitors/services/GOColorInfoReport.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct GOColorInfoReport::Spaces {
    // A gathered space as a key: hashed by its PDF object's content hash, taken when the space
    // was added, and equal to another key of the same object or of an equivalent definition
    // compared with no numeric tolerance. Keys of different hashes are never equal, so that
    // whether two spaces count as one never depends on where the table put them.
    struct Key {
        GSharedObject<GOColorSpaceResource> mSpace;
        uint32_t mHash;

        uint32_t Hash() const { return mHash; }
        bool operator==(const Key& other) const;
    };

    // Fewer components first, then component by component; exact, with NaN after every number
    // so that a damaged colour cannot break the order.
    struct ComponentOrder {
        bool operator()(const std::vector<double>& a, const std::vector<double>& b) const;
    };
    using ValueSet = std::map<std::vector<double>, std::unique_ptr<GOColorValue>, ComponentOrder>;

    // Hashes at the depth content comparisons use; its cache lives as long as the report.
    static constexpr int32_t kHashDepth = 3;
    static constexpr int32_t kInitialSpaceRoom = 5;

    Spaces() : mHashing(kHashDepth), mDict(kInitialSpaceRoom) {}

    GACachingHashingStrategy mHashing;
    // Null sets when colours are not kept; the sets are owned by mSets.
    GDict<Key, ValueSet*> mDict;
    std::vector<std::unique_ptr<ValueSet>> mSets;
};
