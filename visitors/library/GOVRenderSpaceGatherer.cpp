#include "visitors/library/GOVRenderSpaceGatherer.h"

#include "core/localization/GProgressSection.h"
#include "model/GOPage.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/services/GOColorInfoReport.h"
#include "visitors/services/GOColorInfoReportIterator.h"
#include "visitors/services/GOVGatherColorInfo.h"

namespace {

// Ends the report's iteration on every path.
struct RenderSpaceIteration {
    GOColorInfoReport& report;
    ~RenderSpaceIteration() { report.EndIteration(); }
};

} // namespace

void GOVGatherRenderSpaces(GOPage* page, GOForm* form,
                           GTable<GSharedObject<GOColorSpaceResource>>& spaces) {
    GOColorInfoReport report(0);
    GOVGatherColorInfo gatherer(&report, true, true, false, true);
    if (page) {
        const GProgressSection section(0);
        page->Process(gatherer);
    } else if (form) {
        form->Process(gatherer);
    }
    GOColorInfoReportIterator iterator = report.BeginColorSpaces();
    const RenderSpaceIteration iteration{report};
    GSharedObject<GOColorSpaceResource> space;
    while (iterator.Next(space))
        spaces.Append(space);
}
