/*
 * Tests one variable's source type against its result type and reports a mismatch as localized
 * text naming both; the variable set itself is not consulted.
 */
#include "ui/variableviews/GvvSharedChecker.h"

#include "core/localization/GStringTable.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GvvVariablePluginRegistry.h"
#include "variables/GvVariable.h"
#include "variables/GvvResultTypeChecks.h"

namespace {

constexpr int32_t kUnsupportedResultText = 4400256;

} // namespace

int32_t GvvSharedChecker::Check(const GvVariableSet&, const GvVariable& variable,
                                GString& message) {
    // Cleared first, because the return value depends on it: 0 for an empty message, 1 otherwise.
    message = GString();
    if (!SupportsResultType(variable.SourceType, variable.GetResultType())) {
        message = GetLocalizedString(kUnsupportedResultText);
        message.ReplaceArgs(GetResultTypeName(variable.GetResultType()),
                            GStringFromQString(GetSourceTypeName(variable.SourceType), false));
    }
    return message.IsEmpty() ? 0 : 1;
}

int32_t GvvSharedChecker::GetSupportedVersion() const {
    return 1;
}
