/*
 * Joins two managers into one that can stand wherever a single manager is expected, even inside
 * another pair. Order matters: when both know a name, the first one's answer wins.
 */
#pragma once

#include "core/memory/GSmartPtr.h"
#include "fonts/management/GFParsedStreamManager.h"

// Asks a first manager, and the second when the first does not know the answer.
class GFParsedStreamManagerCombined : public GFParsedStreamManager {
public:
    // Neither handle may be null, since lookups and getters dereference them without a check.
    GFParsedStreamManagerCombined(const GSmartPtr<GFParsedStreamManager>& first,
                                  const GSmartPtr<GFParsedStreamManager>& second);
    ~GFParsedStreamManagerCombined() override;

    bool Open(GFFileInfoCached* record, GFParsedStream& out) override;
    bool Find(const GBuffer& name, const GName& type, GFParsedStream& out,
              int32_t cidAllowed) override;
    GName GetClassKey() const override;

    // The reference does not keep the manager alive; it is good only while some handle still holds
    // it.
    GFParsedStreamManager& GetFirst() const { return *mFirst; }
    GFParsedStreamManager& GetSecond() const { return *mSecond; }

private:
    GSmartPtr<GFParsedStreamManager> mFirst;
    GSmartPtr<GFParsedStreamManager> mSecond;
};
