#pragma once

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "report/values/GrValue.h"

#include <cstdint>

// The identity and document properties of a checked PDF file. Made only by the reader of a
// stored report and written again unchanged, so every field is carried as stored.
class GrValueFileInfo : public GrValue {
public:
    enum : int32_t { kTrappedUnknown = 1, kTrappedTrue = 2, kTrappedFalse = 3 };
    enum : int32_t { kNoThumbnails = 0, kSomeThumbnails = 1, kAllThumbnails = 2 };

    GrValueFileInfo() = default;
    ~GrValueFileInfo() override;

    // Never fails on a missing or wrongly typed entry: each field takes its reading default.
    void Read(const GAObject& stored) override;
    // An indirect dictionary.
    GAObject Write(const GADoc& target) const override;
    uint32_t Hash() const override;
    // Every field but the relative path.
    bool Equals(const GrValue& other) const override;
    bool Less(const GrValue& other) const override;
    int32_t GetType() const override { return kFileInfo; }
    void Accept(GrValueVisitor& visitor) const override;

    const GString& GetPath() const { return mPath; }
    int32_t GetTrapped() const { return mTrapped; }
    int32_t GetThumbnails() const { return mThumbnails; }
    bool GetLeftToRightReading() const { return mLeftToRight; }

private:
    GBuffer mFileID1;
    GBuffer mFileID2;
    GString mPath;
    GString mRelativePath;
    GString mCreationDate;
    GString mModDate;
    GString mProducer;
    GString mCreator;
    GString mAuthor;
    GString mTitle;
    GString mSubject;
    GString mKeywords;
    int32_t mTrapped = kTrappedUnknown;
    int32_t mPageCount = 0;
    int32_t mMajor = -1;
    int32_t mMinor = -1;
    bool mRepaired = false;
    bool mLinearized = false;
    int32_t mThumbnails = kNoThumbnails;
    bool mLeftToRight = true;
    bool mJobTicket = false;
    int32_t mEncryption = 4;
    int32_t mPermissions = 0;
    int32_t mPrinergyTrapped = 3;
};
