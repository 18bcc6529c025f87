#include "variables/GvOperatorDataChecker.h"

#include "variables/GvMessages.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvVariable.h"

#include "core/localization/GStringTable.h"

GvOperatorDataChecker::GvOperatorDataChecker() = default;

GvOperatorDataChecker::~GvOperatorDataChecker() = default;

int32_t GvOperatorDataChecker::Check(const GvVariableSet&, const GvVariable& variable,
                                     GString& message) {
    message.Clear();
    // The graph's walk visits each node once, so a cycle read from a file ends it too.
    const GSmartPtr<GvOperatorGraph> graph = variable.GetGraphHandle();
    if (!graph.IsNull() && !graph->AllDataUnderstood())
        message = GetLocalizedString(kGvSettingsNotSupported);
    return message.IsEmpty() ? 0 : 1;
}

int32_t GvOperatorDataChecker::GetSupportedVersion() const {
    return 1;
}
