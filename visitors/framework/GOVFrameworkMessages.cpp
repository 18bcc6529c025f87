#include "visitors/framework/GOVFrameworkMessages.h"

#include "core/localization/GStringTable.h"

namespace {

const GStringTableBuiltInEntry kFrameworkMessages[] = {
    {17000, "Bad variable data file format"},
    {17001, "Bad variable data file format: %1"},
};

} // namespace

void RegisterVisitorFrameworkMessages() {
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kFrameworkMessages,
                        int32_t(sizeof kFrameworkMessages / sizeof kFrameworkMessages[0]), false);
}
