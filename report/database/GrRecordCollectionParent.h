#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GrConfigurationPool;
class GrReportDatabase;

// The shared base of the owners of record collections (the report database, document slices and
// page slices): the flag that tells whether anything below the owner changed since it was last
// committed or loaded, and the link to the owner's own parent, so that a change marks the chain.
class GrRecordCollectionParent {
public:
    explicit GrRecordCollectionParent(GrRecordCollectionParent* parent = nullptr);
    GrRecordCollectionParent(const GrRecordCollectionParent&) = delete;
    GrRecordCollectionParent& operator=(const GrRecordCollectionParent&) = delete;
    virtual ~GrRecordCollectionParent();

    // The configuration pool of the report database the owner belongs to; it reads the stored
    // configurations of the owner's records and decides which configurations are the database's.
    virtual GrConfigurationPool& GetConfigurationPool() = 0;
    // The report database the owner belongs to (the database itself answers itself), found up the
    // parent chain; null for an owner outside any database.
    virtual GrReportDatabase* GetDatabase();

    // From this owner up, while the owner is ready: sets its changed flag.
    void MarkChanged();
    void SaveChanged();
    // Nothing when nothing was saved.
    void RestoreChanged();

    bool IsChanged() const { return mChanged; }
    void SetChanged(bool changed) { mChanged = changed; }
    bool IsReady() const { return mReady; }
    // An owner is marked changed only once it is fully built.
    void SetReady(bool ready) { mReady = ready; }
    GrRecordCollectionParent* GetParent() const { return mParent; }
    void SetParent(GrRecordCollectionParent* parent) { mParent = parent; }

private:
    bool mChanged;
    bool mReady;
    GTable<uint8_t> mSavedChanged;
    GrRecordCollectionParent* mParent;
};
