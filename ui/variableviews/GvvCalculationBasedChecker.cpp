#include "ui/variableviews/GvvCalculationBasedChecker.h"

#include "core/localization/GStringTable.h"
#include "variables/GvCalculationText.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvVariable.h"

int32_t GvvCalculationBasedChecker::Check(const GvVariableSet&, const GvVariable& variable,
                                          GString& message) {
    message = GString();
    GString text;
    const GSmartPtr<GvOperatorGraph> graph = variable.GetGraphHandle();
    if (graph.IsNull() || !GetCalculationText(*graph, text))
        message = GetLocalizedString(kGvSyntaxError);
    return message.IsEmpty() ? 0 : 1;
}

int32_t GvvCalculationBasedChecker::GetSupportedVersion() const {
    return 1;
}
