#pragma once

#include "core/containers/GObserverT.h"
#include "core/files/GPathName.h"

#include <cstdint>
#include <memory>

class GfmAcquiredFile;
class GvVariableSet;

// The variable set the program applies: one file, chosen by the shell, loaded lazily as a
// working copy and loaded again once it changed. A file in the variable-set file database is
// reloaded when the database reports a change (code 10); any other file when its last write
// (to the nanosecond) or its size differ from what they were at loading, so that a rewrite
// within the same second is not missed. A missing or unreadable file gives an empty, invalid
// set, never an error. One instance lives from the variables module's start to its end.
class GvAppliedVariableSet : public GObserverT<> {
public:
    static constexpr int32_t kDatabaseChanged = 10;

    // Null before the variables module starts and after it ended.
    static GvAppliedVariableSet* GetGlobal();

    GvAppliedVariableSet();
    ~GvAppliedVariableSet() override;

    // The path to apply from now on; nothing is read before GetVariableSet.
    void SetPath(const GPathName& path);
    void Clear();
    const GPathName& GetPath() const { return mPath; }

    // Null without a path; otherwise the set of the working copy, loaded or reloaded first
    // when needed (an empty, invalid set when the file is missing or unreadable).
    GvVariableSet* GetVariableSet();
    // Whether a working copy is held now; nothing is loaded.
    bool IsLoaded() const { return mLoaded != nullptr; }

    void Update(GSubjectT<>* subject, int32_t code) override;

private:
    void Drop();
    void Load();
    void StopWatching();
    // False once the watched database died, which detaches it without telling.
    bool IsWatching() const;
    bool FileChanged() const;

    GPathName mPath;
    std::unique_ptr<GfmAcquiredFile> mLoaded;
    // The watched database, as the subject it is attached to; null when none is watched.
    GSubjectT<>* mDatabase;
    // What the file was when it was loaded, read only when no database is watched.
    bool mStampRead;
    GFileStamp mStamp;
};

// The program-wide instance, made and deleted by the variables module's start and end.
void CreateAppliedVariableSet();
void DeleteAppliedVariableSet();
