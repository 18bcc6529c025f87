#pragma once

#include "core/geometry/GPointBase.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CloseGapsUndoRecord;
class GOContent;
class GOPath;
class GOSubPath;
class GOVisitorRegistration;
class GString;

// Joins open, selected sub-paths whose ends lie within a gap threshold into closed contours,
// content by content: ends are paired only between paths drawn alike, a pair is bridged by a
// straight line (one sub-path appended to the other, reversed first when both ends face the same
// way, or a sub-path closed on itself), and the sub-paths and paths merged away are removed.
// With ResultMustBeClosed every result still open is put back as it was. With an undo record
// everything changed or removed is kept there, for GOVChangeUndoCloseGapsInContour.
class GOVChangeCloseGapsInContour : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4849;
    enum : int32_t { kMaxGapThresholdTag = 1, kResultMustBeClosedTag = 2 };

    // One end of an open sub-path: its point in the content's space.
    struct End {
        GOPath* Path = nullptr;
        int32_t SubPathIndex = 0;
        GPointBase<double> Point;
        // 0 the start, 1 the end.
        uint8_t Flag = 0;
        End* Twin = nullptr;
    };
    using Ends = std::vector<std::unique_ptr<End>>;
    // An end followed by the ends it may be joined to.
    using Group = std::vector<End*>;

    // The threshold in page units; the record is borrowed and may be null; with suspend set the
    // contents' change tracking is off while the visitor works in them.
    GOVChangeCloseGapsInContour(double maxGapThreshold, bool resultMustBeClosed,
                                CloseGapsUndoRecord* undoRecord, bool suspend);
    // Settings, comparator, record and suspend flag; no sets, no backups.
    GOVChangeCloseGapsInContour(const GOVChangeCloseGapsInContour& other);
    ~GOVChangeCloseGapsInContour() override;

    double GetMaxGapThreshold() const { return mMaxGapThreshold; }
    void SetMaxGapThreshold(double threshold) { mMaxGapThreshold = threshold; }
    bool GetResultMustBeClosed() const { return mResultMustBeClosed; }
    void SetResultMustBeClosed(bool closed) { mResultMustBeClosed = closed; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    // The selected paths lend all their sub-paths to the visitor's run.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

    void EnterPageContent(GOPageContent* pageContent) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    // A changed sub-path counts one finding, about its path, and answers 3.
    int32_t ChangeSubPath(GOSubPath* subPath) override;
    GrObjectIDPtr CurrentObjectID() override;

    // The steps of a content, in the order the visitor takes them.
    static void CollectSubPathEnds(GOContent* content, Ends& ends);
    void BuildCandidateGroups(const Ends& ends, double threshold, std::vector<Group>& groups) const;
    // False when no group is left; else the head and partner of the best group.
    static bool TakeBestPair(std::vector<Group>& groups, End*& head, End*& partner);
    void JoinSubPathEnds(End& end, End& start);
    void RestoreOpenResults();
    void RemoveMergedSubPaths(GOContent* content);

    static bool HaveSameGapStyle(const GOPath& a, const GOPath& b);
    static bool IsStraightSubPath(const GOSubPath& subPath);

private:
    struct Backup {
        std::unique_ptr<GOSubPath> Copy;
        std::vector<GOSubPath*> Merged;
    };

    void EnterGapContent(GOContent* content);
    void LeaveGapContent(GOContent* content);
    void BackUp(GOSubPath* subPath);

    double mMaxGapThreshold;
    bool mResultMustBeClosed;
    CloseGapsUndoRecord* mUndoRecord;
    bool mSuspend;
    GOVComparator mGapComparator;
    std::unordered_set<GOSubPath*> mMerged;
    std::unordered_set<GOSubPath*> mChanged;
    std::unordered_map<GOSubPath*, Backup> mBackups;
    // The sub-path a finding is being made about.
    GOSubPath* mCounted = nullptr;
};

// Registers the prototype: threshold 10, results must be closed, no record, no suspension.
void CreateChangeCloseGapsInContour(GOVisitorRegistration&);
