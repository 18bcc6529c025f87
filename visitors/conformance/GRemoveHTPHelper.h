#pragma once

#include "visitors/document/GAVDetectUsedExtGState.h"

#include <vector>

class GADict;

// Takes the HTP entry out of every graphics-state dictionary the walk hands it. The entries are
// removed once the walk is over (Apply), so that no dictionary changes while it is walked.
class GRemoveHTPHelper : public GAVDetectUsedExtGState::Callback {
public:
    GRemoveHTPHelper();
    ~GRemoveHTPHelper() override;

    void Found(const GADict& extGState) override;
    // Removes the entries found; true when at least one dictionary held HTP.
    bool Apply();

    bool IsChanged() const { return changed; }

private:
    std::vector<GADict> mFound;
    bool changed;
};
