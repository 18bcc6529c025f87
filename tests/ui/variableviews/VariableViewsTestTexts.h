#pragma once

// The variable views' English texts that the binding widgets show. The views' module registers
// the same texts at its start; a suite that does not start that module registers these, and
// registering twice keeps the first text.

#include "core/localization/GStringTable.h"

namespace variableviewstest {

inline void RegisterBindingTexts() {
    static const GStringTableBuiltInEntry kTexts[] = {
        {4400022, "Description:"},
        {4400100, "Select a Variable"},
        {4400101, "Variable"},
        {4400102, "User Readable Name"},
        {4400103, "Do not use a Variable"},
        {4400105, "Use a Variable from the selected Variable Set:"},
        {4400106, "Select..."},
        {4400107, "Select Variable Set"},
        {4400108, "Use a Variable"},
        {4400140, "Enable Variable Names"},
        {4400141, "Disable Variable Names"},
        {4400502, "Click to use a variable for this property."},
        {4400503, "<html>This property is controlled by variable [%1]. Click to select a "
                  "different variable or to stop using a variable."},
        {4400504, "<br /><br />This variable is not available in the currently applied Variable "
                  "Set."},
        {4400505, "<br /><br /><b>Variable user readable name</b><br />%1"},
        {4400506, "<br /><br /><b>Variable description</b><br />%1"},
    };
    RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", kTexts,
                        int32_t(sizeof(kTexts) / sizeof(kTexts[0])), false);
}

} // namespace variableviewstest
