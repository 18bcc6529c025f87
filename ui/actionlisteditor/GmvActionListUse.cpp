/*
 * Looks up the English text for a use error code in a fixed table, where the code less 2 is the
 * entry's position.
 */
#include "ui/actionlisteditor/GmvActionListUse.h"

#include "core/text/GString.h"

#include <iterator>

namespace {

// Indexed by code - 2.
constexpr const char* kUseErrorTexts[] = {
    ("The selected Action List has been created with a more recent application and cannot be "
     "used."),
    "You cannot add Action Lists containing checks into the 'Changes' section.",
    "You cannot add Action Lists containing informs to the 'Changes' section.",
    "You cannot add Action Lists containing changes to the 'Checks' section.",
    "You cannot add Action Lists that remove the Veriform PDF workflow information.",
    "The Restricting Action List must contain one or more Select Actions.",
    "The Restricting Action List contains more than just Select Actions.",
    "The Restricting Action List must add a selection to the selection stack.",
};
constexpr int32_t kFirstCode = 2;

} // namespace

void GetActionListUseErrorText(int32_t code, GString& out) {
    // Clearing comes first, so a code outside the table never leaves an earlier text in out.
    out = GString();
    // The upper bound follows the table's size: eight entries accept codes 2 to 9, and code 9
    // reads entry 7.
    if (code >= kFirstCode && code < kFirstCode + int32_t(std::size(kUseErrorTexts)))
        out = GString(kUseErrorTexts[code - kFirstCode]);
}
