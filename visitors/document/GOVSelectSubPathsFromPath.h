#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the sub-paths of the paths and clip paths an earlier step left selected; the paths
// themselves end unselected.
class GOVSelectSubPathsFromPath : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4344;

    GOVSelectSubPathsFromPath();
    ~GOVSelectSubPathsFromPath() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t OperandCount() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectSubPath(GOSubPath* subPath) override;
};

// Selects the paths and clip paths that hold a sub-path an earlier step left selected (or, with
// allSubPaths, whose sub-paths all are). Run by other actions; never registered.
class GOVSelectPathFromSubPath : public GOVDefaultSelect {
public:
    explicit GOVSelectPathFromSubPath(bool allSubPaths);
    ~GOVSelectPathFromSubPath() override;

    bool GetAllSubPaths() const { return mAllSubPaths; }

    GOVisitorBase* Clone() const override;
    // No name: the text is left as it is.
    void GetName(GString& out) const override;
    int32_t OperandCount() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    // Counts the selected sub-paths and answers false.
    bool SelectSubPath(GOSubPath* subPath) override;
    // Answers from the count of the path's sub-paths, then starts the count again.
    bool SelectPathBase(GOPathBase* pathBase) override;

private:
    bool mAllSubPaths;
    int32_t mSelectedSubPaths;
};

void CreateSelectSubPathsFromPath(GOVisitorRegistration&);
