#include "visitors/conformance/GOVOccurrenceCountReport.h"

#include "core/text/GName.h"
#include "report/values/GrValueNumber.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

namespace occurrencecountreport {

void ReportCount(GOVDefaultCheck& check, GOPDFXSupport::GOPartialPDFXCheck& compliance,
                 const GName& key, int32_t count) {
    if (count <= 0)
        return;
    GrRecordConfiguration* own = check.GetRecordConfiguration();
    if (check.IsRecordEnabled(own)) {
        check.AddInstance(own);
        if (check.IsKeyEnabled(own, key))
            check.AddValue(own, key, GrValueRef(new GrValueNumber(count)));
    }
    compliance.SetViolated();
}

} // namespace occurrencecountreport
