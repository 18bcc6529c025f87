#pragma once

#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

class GExceptionHandler;

// Tells whether a content holds a selected object, at any depth of the forms it places.
class GOVHasSelectedContentObjects : public GOVDefault {
public:
    // The handler is the caller's and outlives the visitor.
    explicit GOVHasSelectedContentObjects(GExceptionHandler& handler);
    ~GOVHasSelectedContentObjects() override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    // The first selected object sets the flag; it stays set.
    void VisitContentObject(GOContentObject* contentObject) override;

    bool Found() const { return mFound; }

private:
    GOProcessingStrategyDefault mStrategy;
    GExceptionHandler& mHandler;
    bool mFound;
};
