/*
 * Holds the module's built-in message text and registers it under the default language; the entry
 * count is computed from the table's size.
 */
#include "actiontool/GmtActionToolMessages.h"

#include "core/localization/GStringTable.h"

namespace {

const GStringTableBuiltInEntry kActionToolMessages[] = {
    {11022900, "The version of the Preflight Profile is too recent."},
};

} // namespace

void RegisterActionToolMessages() {
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kActionToolMessages,
                        int32_t(sizeof kActionToolMessages / sizeof kActionToolMessages[0]), false);
}
