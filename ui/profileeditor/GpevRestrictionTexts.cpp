/*
 * Holds the English texts for restrictions and hands them to the string table in one call. Code
 * elsewhere finds them by number, so an id must stay equal to the constant that asks for it; the
 * verifier's 206044 and 206046 are examples.
 */
#include "ui/profileeditor/GpevRestrictionTexts.h"

#include "core/localization/GStringTable.h"

#include <cstdint>

namespace {

// Entries are grouped by where they appear, not sorted by id: 206030 follows 206051. A %1 is a
// place for an argument and must survive rewording. In 206044 the verifier fills it with the name
// that is taken.
const GStringTableBuiltInEntry kGpevRestrictionTextsTexts[] = {
    // Restrictions page.
    {206010, "Restrictions can be used in the Preflight Profile Editor to limit the scope of "
             "certain problem items."},
    {206011, "On this page you can view, edit, remove, import and export restrictions to be used "
             "in this Preflight Profile."},
    {206013, "Create tab in all categories"},
    {206014, "Export selected restrictions to local database"},
    {206015, "Import restrictions"},
    {206016, "Delete selected restrictions"},
    {206017, "Edit selected restriction"},
    {206018, "New restriction"},
    {206019, "Untitled"},
    {206020, "Import restricting Action Lists (Select actions only)"},
    {206025, "Export restricting Action Lists to Action List database"},
    {206026, "Confirm delete of restriction"},
    {206027, "Restriction \"%1\" is in use in one or more categories. Are you sure you want to "
             "delete it?"},
    {206028, "Export successful"},
    {206029, "The selected restrictions were exported to the local Action List Database."},
    {206040, "New Restriction"},
    {206044, "The restriction name \"%1\" is already taken. Please choose a different restriction "
             "name."},
    {206046, "The Action List name is empty. Please choose a name."},
    {206050, "Restriction tabs added"},
    {206051, "All categories now have a tab for each selected restriction."},
    // Restriction row of a category page.
    {206030, "Restrict to:"},
    {206034, "Enable checks without restriction"},
    {206035, "Enable checks of \"%1\""},
    {206036, "Import restriction..."},
    {206047, "This category cannot be restricted"},
    {206048, "Enable category"},
    // Refused lists.
    {204506, "Select Action List"},
    {11021000, "Select Action List"},
    {11024205, "The selected file, %1, is not valid"},
};

} // namespace

// The count is worked out from the array's size, so an added entry is registered without further
// changes. Texts have to be registered before a page is built, since labels such as those of the
// restrictions pane read theirs in the constructor.
void RegisterRestrictionTexts() {
    RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", kGpevRestrictionTextsTexts,
                        int32_t(sizeof kGpevRestrictionTextsTexts / sizeof kGpevRestrictionTextsTexts[0]), false);
}
