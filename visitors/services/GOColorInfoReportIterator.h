#pragma once

#include <cstdint>

class GOColorInfoReport;
class GOColorSpaceResource;
template <typename T>
class GSharedObject;

// The colour spaces of a report, each once, in the order of the report's table. Made by
// GOColorInfoReport::BeginColorSpaces; the report must outlive it.
class GOColorInfoReportIterator {
public:
    explicit GOColorInfoReportIterator(GOColorInfoReport& report);

    // The next space; false at the end, the handle then left as it was.
    bool Next(GSharedObject<GOColorSpaceResource>& space);

private:
    GOColorInfoReport* mReport;
    int32_t mNextSlot;
};
