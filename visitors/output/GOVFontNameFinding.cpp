/*
 * Files a text's font name as a finding, going from the text to its font and from the logging to
 * the visitor's own record before anything is written.
 */
#include "visitors/output/GOVFontNameFinding.h"

#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "report/database/GrDefaultLogging.h"
#include "report/values/GrValueString.h"

void GOVFontNameFinding::Log(GrDefaultLogging& logging, GOTextBase* textBase) {
    // A null text is treated like a text without a font, so callers need not test the pointer
    // first.
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    GrRecordConfiguration* own = logging.GetRecordConfiguration();
    // The null test of the record stands before the question whether it is enabled, because that
    // question is asked about the record itself.
    if (!font || !own || !logging.IsRecordEnabled(own))
        return;
    // The instance is added before the key is tested, so with "FontName" turned off the finding
    // still counts, just without a name. The value that follows belongs to this instance.
    logging.AddInstance(own);
    const GName key("FontName");
    // Fetching the name and allocating the value are skipped when nobody wants the key.
    if (logging.IsKeyEnabled(own, key)) {
        GString name;
        font->GetFontName(name, true);
        logging.AddValue(own, key, GrValueRef(new GrValueString(name)));
    }
}
