#pragma once

#include <cstdint>

class GADoc;
class GAObject;
class GBuffer;

// How severe the findings of one record configuration are. The visitor severities map to levels
// by value: 1 (do not log) "Ignore", 2 (warning) "Caution", 3 (error) "Enforce". A record whose
// configuration has level 1 never reports. Stored as a name object holding the level's name.
class GrWarningLevel {
public:
    enum : int32_t { kUnknown = 0, kIgnore = 1, kCaution = 2, kEnforce = 3, kDefault = 4 };
    static constexpr int32_t kLevelCount = 5;

    explicit GrWarningLevel(int32_t level) : mLevel(level) {}
    // The index of the name whose bytes equal the stored name's exactly (letter case counts);
    // any other name, and any object that is not a name, reads as kUnknown.
    explicit GrWarningLevel(const GAObject& stored);
    GrWarningLevel(const GrWarningLevel&) = delete;
    GrWarningLevel& operator=(const GrWarningLevel&) = delete;
    virtual ~GrWarningLevel();

    // A new direct name object of the document. A level outside the table writes "Unknown", so
    // that what is stored always reads back.
    virtual GAObject Write(const GADoc& document) const;

    int32_t GetLevel() const { return mLevel; }

    // The stored name of a level; "Unknown" for a level outside the table.
    static const GBuffer& GetName(int32_t level);

private:
    int32_t mLevel;
};
