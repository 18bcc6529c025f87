#pragma once

// Opens nothing itself: walks an open file-backed document from its trailer, loading every object
// reachable from there once and decoding every stream whose filters we have. Shared by the corpus
// test, the corpus benchmark and the document fuzz target, so that all three measure the same
// work.

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAFilterImp.h"
#include "pdf/objects/GAStream.h"

#include <cstdint>
#include <memory>

namespace docwalk {

struct WalkCounts {
    int64_t objects = 0;
    int64_t streams = 0;
    int64_t decodedStreams = 0;
    int64_t decodedBytes = 0;
    // Streams with a filter we do not have (or not yet: JBIG2 until its decoder is there).
    int64_t missingFilters = 0;
    // Streams whose data the filters refused (damaged data), and loads that threw.
    int64_t decodeErrors = 0;
    int64_t loadErrors = 0;
    int32_t firstLoadErrorId = 0;
};

// Both bits of an id in one key: number and generation.
inline uint64_t IdKey(uint32_t number, uint16_t generation) {
    return (uint64_t(number) << 16) | generation;
}

inline bool HasMissingFilter(const GAStream& stream) {
    GTable<GAFilter> filters;
    stream.GetFilters(filters);
    for (int32_t i = 0; i < filters.GetCount(); ++i) {
        if (!filters[i].IsValid() || filters[i].GetImp()->GetFilterType() == GAFilterImp::kUnknown)
            return true;
    }
    return false;
}

inline void DecodeStream(const GAStream& stream, WalkCounts& counts) {
    ++counts.streams;
    try {
        if (HasMissingFilter(stream)) {
            ++counts.missingFilters;
            return;
        }
        std::unique_ptr<GInStream> data(stream.OpenData(true));
        if (!data)
            return;
        GBuffer chunk;
        int32_t n;
        while ((n = data->Read(chunk, 1 << 16)) > 0)
            counts.decodedBytes += n;
        ++counts.decodedStreams;
    } catch (const GException& e) {
        if (e.GetErrorId() == GAException::kUnknownFilter)
            ++counts.missingFilters;
        else
            ++counts.decodeErrors;
    }
}

// The trailer of a document opened by GADocNativeFactory.
inline GADict GetTrailer(const GADoc& doc) {
    auto* imp = static_cast<GADocNativeImp*>(doc.GetDocImp());
    return imp->GetNativeFactory()->GetTrailer();
}

// onObject(number, generation, object) is called once per indirect object reached, and once
// with number 0 for the trailer. decode false skips the streams' data.
template <class OnObject>
void Walk(const GADoc& doc, bool decode, WalkCounts& counts, OnObject&& onObject) {
    GSet<uint64_t> visited(1024);
    GTable<GAObject> pending;
    const GADict trailer = GetTrailer(doc);
    onObject(0u, uint16_t(0), GAObject(trailer));
    pending.Append(trailer);
    while (pending.GetCount() > 0) {
        GAObject object = pending[pending.GetCount() - 1];
        pending.RemoveAt(pending.GetCount() - 1);
        try {
            if (object->IsIndirect()) {
                const uint64_t key = IdKey(object->GetObjNum(), object->GetGenNum());
                if (!visited.Add(key))
                    continue;
                ++counts.objects;
                onObject(object->GetObjNum(), object->GetGenNum(), object);
            }
            if (object->AsStream()) {
                const GAStream stream(object);
                pending.Append(stream.GetDict());
                if (decode)
                    DecodeStream(stream, counts);
            } else if (object->AsDict()) {
                GADictIterator it{GADict(object)};
                GName key;
                GAObject value;
                while (it.Next(key, value))
                    pending.Append(value);
            } else if (object->AsArray()) {
                const GAArray array(object);
                const int32_t count = array.GetCount();
                for (int32_t i = 0; i < count; ++i)
                    pending.Append(array.Get(i));
            }
        } catch (const GException& e) {
            ++counts.loadErrors;
            if (counts.firstLoadErrorId == 0)
                counts.firstLoadErrorId = e.GetErrorId();
        }
    }
}

} // namespace docwalk
