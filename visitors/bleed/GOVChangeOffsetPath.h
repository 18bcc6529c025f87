#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class GOContent;
class GOPath;
class GOPathSegments;
class GOSubPath;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Grows or shrinks the area that selected paths fill by a distance: the filled area of the
// selected path, or of its selected sub-paths, is normalised through the planar map, offset with
// the chosen join, normalised again and written back, either in place of the sub-paths used or
// as a copy of the path placed right after it.
class GOVChangeOffsetPath : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4876;
    enum : int32_t { kDistanceTag = 1, kJoinTypeTag = 2, kMiterLimitTag = 3, kCreateCopyTag = 4 };
    enum : int32_t { kMiterJoin = 0, kRoundJoin = 1, kBevelJoin = 2 };

    // Distance 0, miter joins with limit 10, copies.
    GOVChangeOffsetPath();
    // The settings; the lists start empty.
    GOVChangeOffsetPath(const GOVChangeOffsetPath& other);
    ~GOVChangeOffsetPath() override;

    double GetDistance() const { return mDistance; }
    void SetDistance(double distance) { mDistance = distance; }
    int32_t GetJoinType() const { return mJoinType; }
    void SetJoinType(int32_t join) { mJoinType = join; }
    double GetMiterLimit() const { return mMiterLimit; }
    void SetMiterLimit(double limit) { mMiterLimit = limit; }
    bool GetCreateCopy() const { return mCreateCopy; }
    void SetCreateCopy(bool copy) { mCreateCopy = copy; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

    void EnterPageContent(GOPageContent* pageContent) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    // Lists the sub-path; answers 0.
    int32_t ChangeSubPath(GOSubPath* subPath) override;
    void VisitPath(GOPath* path) override;

    // The join as the reports name it: "round", "bevel" or "miter (limit: 10)".
    void JoinText(GString& out) const;
    // More than two segments, or a rectangle or a curve among them.
    static bool IsUsableForOffset(const GOPathSegments& segments);
    // The offset outline of the segments, in their space; empty when nothing is left.
    GOPathSegments OffsetOutline(const std::vector<GOPathSegments>& segments,
                                 int32_t fillRule) const;

private:
    void EnterOffsetContent();
    void LeaveOffsetContent(GOContent* content);
    void Report(GrRecordConfiguration* record);

    double mDistance;
    int32_t mJoinType;
    double mMiterLimit;
    bool mCreateCopy;
    std::vector<GOSubPath*> mSubPaths;
    std::vector<std::vector<std::pair<GOPath*, std::unique_ptr<GOPath>>>> mInsertions;
    std::vector<GOPath*> mRemovals;
    GrRecordConfiguration* mRemovedRecord = nullptr;
    GrRecordConfiguration* mCopyRecord = nullptr;
    GrRecordConfiguration* mNotAddedRecord = nullptr;
    GrRecordConfiguration* mUnusableRecord = nullptr;
};

// Registers the prototype with the defaults.
void CreateChangeOffsetPath(GOVisitorRegistration&);
