#pragma once

#include "core/memory/GSmartPtr.h"
#include "fonts/management/GFParsedStreamManager.h"

#include <memory>

class GFCachePSMF;
class GFFileManager;

// Answers from one file manager, which it owns, and keeps what it opened in a cache of its own.
class GFParsedStreamManagerFiles : public GFParsedStreamManager {
public:
    explicit GFParsedStreamManagerFiles(std::unique_ptr<GFFileManager> files);
    ~GFParsedStreamManagerFiles() override;

    // Only records of its own file manager.
    bool Open(GFFileInfoCached* record, GFParsedStream& out) override;
    bool Find(const GBuffer& name, const GName& type, GFParsedStream& out,
              int32_t cidAllowed) override;
    GName GetClassKey() const override;

    // Through the cache; a Type 1 program opens together with its metrics file. Failures to
    // open other than a first failure with the metrics file pass on.
    bool OpenInfo(GFFileInfoCached* record, GFParsedStream& out);

    GFFileManager& GetFileManager() const { return *mFiles; }
    GFCachePSMF& GetCache() const { return *mCache; }

private:
    std::unique_ptr<GFFileManager> mFiles;
    GSmartPtr<GFCachePSMF> mCache;
};
