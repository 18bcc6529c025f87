#pragma once

#include "pdf/objects/GAVisitor.h"

// Finds the graphics-state parameter dictionaries in use: the ExtGState entries of every
// resource dictionary (the value of any Resources entry), every dictionary typed ExtGState, and
// the ExtGState of a shading pattern. One dictionary may be reported more than once.
class GAVDetectUsedExtGState : public GAVisitor {
public:
    class Callback {
    public:
        virtual ~Callback();
        virtual void Found(const GADict& extGState) = 0;
    };

    // The callback is borrowed for the length of the walks.
    explicit GAVDetectUsedExtGState(Callback& callback);
    ~GAVDetectUsedExtGState() override;

    void VisitDictKey(const GName& key) override;
    void VisitDict(const GADict& dict) override;

private:
    Callback& mCallback;
    bool mLastKeyIsResources;
};
