#pragma once

class GFFileInfoCached;
class GFParsedStream;

// The streams a file-based parsed-stream manager has opened, by the record they came from.
class GFCachePSMF {
public:
    GFCachePSMF() = default;
    GFCachePSMF(const GFCachePSMF&) = delete;
    GFCachePSMF& operator=(const GFCachePSMF&) = delete;
    virtual ~GFCachePSMF();

    // The stream opened for the record, or null; valid until the next call on the cache.
    virtual GFParsedStream* Find(GFFileInfoCached* record) = 0;
    // Keeps a share of the stream under the record.
    virtual void Add(GFFileInfoCached* record, const GFParsedStream& stream) = 0;
    virtual void Clear() = 0;
};
