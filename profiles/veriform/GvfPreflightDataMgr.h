#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSignal.h"
#include "core/memory/GNonCopyable.h"
#include "pdf/objects/GADoc.h"

#include <cstdint>

class GADocImp;
class GvfPreflightData;

// Keeps one preflight-data object per open PDF document, made on the first request, and deletes
// it when the document's last user releases it (signal 707), before the document closes. Main
// thread only.
class GvfPreflightDataMgr : private GNonCopyable, public GReceiver<GADoc> {
public:
    static constexpr int32_t kCloseBeginsSignal = 707;
    static constexpr int32_t kClosedSignal = 708;

    GvfPreflightDataMgr();
    // Disconnects, then deletes every data object and lets go of the documents.
    ~GvfPreflightDataMgr() override;

    // The process-wide manager, or null outside the Veriform module.
    static GvfPreflightDataMgr* Instance();
    // Deletes the current manager and takes ownership of the new one (null allowed).
    static void SetInstance(GvfPreflightDataMgr* manager);

    // The document's data, made on first request; the manager owns it. Null for an empty handle.
    GvfPreflightData* GetData(const GADoc& doc);
    // The document's data when it exists, else null.
    GvfPreflightData* FindData(const GADoc& doc) const;
    int32_t GetDataCount() const { return mData.Count(); }

    void Receive(int32_t id, const GADoc& doc) override;

private:
    struct Entry {
        // Holds a reference, so that the key stays a live document.
        GADoc mDoc;
        GvfPreflightData* mData;
    };

    GDict<GADocImp*, Entry*> mData;
};
