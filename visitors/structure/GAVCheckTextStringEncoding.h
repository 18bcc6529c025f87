#pragma once

#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAVisitor.h"
#include "visitors/structure/GAVTextStringPathTracker.h"

#include <cstdint>

// Counts the strings of a walk from the catalog or the Info dictionary whose form does not suit
// the target: strings that must be Unicode when they lack the target's byte-order mark, other
// text strings when they carry the other form's mark.
class GAVCheckTextStringEncoding : public GAVisitor {
public:
    // Mode 1 UTF-8, 0 UTF-16, 2 by the document's major version (UTF-8 from 2 on).
    GAVCheckTextStringEncoding(const GADoc& doc, bool startAtInfo, int32_t mode);
    ~GAVCheckTextStringEncoding() override;

    void VisitArrayIndex(int32_t index) override;
    void VisitDictKey(const GName& key) override;
    void VisitDict(const GADict& dict) override;
    void VisitArray(const GAArray& array) override;
    void VisitString(const GAString& string) override;
    void LeaveDict(const GADict& dict) override;
    void LeaveArray(const GAArray& array) override;

    int32_t GetCount() const { return mCount; }
    int32_t GetMode() const { return mMode; }
    const GAVTextStringPathTracker& GetTracker() const { return mTracker; }

    // The target of a mode: 2 is resolved from the document's major version.
    static int32_t ResolveMode(const GADoc& doc, int32_t mode);

private:
    GADoc mDoc;
    GAVTextStringPathTracker mTracker;
    int32_t mMode;
    int32_t mCount;
};
