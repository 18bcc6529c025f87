#pragma once

#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAVisitor.h"
#include "visitors/document/GAVReplacementMap.h"
#include "visitors/structure/GAVTextStringPathTracker.h"

#include <cstdint>

// Collects, for every string of a walk from the catalog or the Info dictionary whose form does
// not suit the document's string-encoding save option, a new string in the target's form. The
// replacement pass (GAVReplaceObjects) then puts them in place.
class GAVGenerateReencodedTextStrings : public GAVisitor {
public:
    GAVGenerateReencodedTextStrings(const GADoc& doc, bool startAtInfo);
    ~GAVGenerateReencodedTextStrings() override;

    void VisitArrayIndex(int32_t index) override;
    void VisitDictKey(const GName& key) override;
    void VisitDict(const GADict& dict) override;
    void VisitArray(const GAArray& array) override;
    void VisitString(const GAString& string) override;
    void LeaveDict(const GADict& dict) override;
    void LeaveArray(const GAArray& array) override;

    const GAVReplacementMap& GetReplacements() const { return mReplacements; }
    int32_t GetMode() const { return mMode; }
    const GAVTextStringPathTracker& GetTracker() const { return mTracker; }

private:
    GADoc mDoc;
    GAVTextStringPathTracker mTracker;
    int32_t mMode;
    GAVReplacementMap mReplacements;
};
