#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

class GOPath;

// One path with the matrix from its content to the page.
struct GOVCollectedPath {
    GOPath* path;
    GMatrix matrix;
};

// Appends every path of every kind of content the walk enters, selected or not, with its
// content-to-page matrix to the caller's table; clip paths are not collected.
class GOVCollectPaths : public GOVDefault {
public:
    explicit GOVCollectPaths(GTable<GOVCollectedPath>* paths);
    ~GOVCollectPaths() override;

    void VisitPath(GOPath* path) override;
    GOProcessingStrategy& GetProcessingStrategy() override;
    GExceptionHandler& GetExceptionHandler() override;

private:
    GTable<GOVCollectedPath>* mPaths;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};
