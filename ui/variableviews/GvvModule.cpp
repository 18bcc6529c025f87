/*
 * Starts and ends the variable editor views with a call count, so that several users can share one
 * setup. The first start brings up the variables engine, then the file-manager views, then
 * registers the file client, texts, checkers and finally one plug-in per source type; later starts
 * only count. The last end clears the plug-ins and shuts down the two modules in reverse order.
 * Texts can also be registered alone, without touching the count. The count and the checker flag
 * are plain variables, so starts and ends must come from one thread.
 */
#include "ui/variableviews/GvvModule.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GName.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GvvVariablePlugin.h"
#include "ui/GvvVariablePluginRegistry.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/variableviews/GvvCalculationBasedChecker.h"
#include "ui/variableviews/GvvCalculationBasedView.h"
#include "ui/variableviews/GvvFileDatabaseToolClient.h"
#include "ui/variableviews/GvvInlineValuePane.h"
#include "ui/variableviews/GvvRuleBasedChecker.h"
#include "ui/variableviews/GvvRuleBasedView.h"
#include "ui/variableviews/GvvSharedChecker.h"
#include "variables/GvVariableChecker.h"
#include "variables/GvVariableTypes.h"
#include "variables/GvVariablesModule.h"

namespace {

// The variable editor views' texts (English, WinAnsiEncoding).
const GStringTableBuiltInEntry kGvvModuleViewTexts[] = {
    {4400010, "Changes cannot be saved in a read-only location. Do you want to save the Variable "
              "Set in the \"Local\" category instead?"},
    {4400011, "Remove Variable Set"},
    {4400012,
     "Are you sure you want to remove the Variable Set '%1'? It will be moved to the Recycle Bin "
     "or Trash while it might still be used by other Ostrivo tools or applications. If a favorite "
     "is associated with it, the favorite is deleted immediately."},
    {4400013, "Export"},
    {4400014, "This Variable Set is not protected with a password.\nAny user of the Variable Set "
              "will be able to edit it.\nDo you want to continue anyway ?"},
    {4400015, "The selected file, %1, is not a Variable Set."},
    {4400016, "Untitled"},
    {4400017, "Ostrivo Variable Set Editor - %1"},
    {4400018, "SETUP"},
    {4400019, "VARIABLES"},
    {4400020, "General"},
    {4400021, "Name:"},
    {4400022, "Description:"},
    {4400023, "Variable Set Properties"},
    {4400024, "Variable Definition"},
    {4400025, "Variable Value"},
    {4400026, "Value:"},
    {4400027, "Type:"},
    {4400028, "User Readable Name:"},
    {4400029, "New Variable"},
    {4400030, "Number"},
    {4400031, "Length"},
    {4400032, "Text"},
    {4400033, "Boolean"},
    {4400034, "Permissions:"},
    {4400035, "Locked"},
    {4400036, "Not locked"},
    {4400037, "Change Password..."},
    {4400038, "Locked Variable Set."},
    {4400039, "Change Password..."},
    {4400040, "copy"},
    {4400041, "Enter new Variable Set locking password."},
    {4400042, "Enter Password..."},
    {4400043, "A password is required to enable editing the Variable Set."},
    {4400044, "Incorrect password"},
    {4400045, "Incorrect password."},
    {4400046, "Press the lock icon to allow editing."},
    {4400050, "Error"},
    {4400051, "The variable name \"%1\" is already used.  Please use a different name."},
    {4400053, "Remove Variable"},
    {4400054, "This variable is used by other variables. Removing it will invalidate the following "
              "variables:\n\n%1\n\nAre you sure you wish to remove '%2'?"},
    {4400055, "Yes"},
    {4400056, "No"},
    {4400057, "Open the Variable Set tester"},
    {4400058, "Unit:"},
    {4400059, "Default Value:"},
    {4400060, "Allow manual input"},
    {4400061, "Show a predefined list of values (one item per line, empty line for separator)"},
    {4400062, "Interactive Brenvo Preflight"},
    {4400063, "Show a predefined list of values (empty value for separator)"},
    {4400064, "Value"},
    {4400065, "Readable Name"},
    {4400066, "same as value"},
    {4400067, "add value"},
    {4400068, "separator"},
    {4400069, "Variant"},
    {4400070, "Constant"},
    {4400071, "Rule Based"},
    {4400072, "Constant (List)"},
    {4400074, "Calculation Based"},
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
    {4400155, "IF"},
    {4400156, "OR"},
    {4400157, "AND"},
    {4400158, "ELSE IF none of the above conditions are met:"},
    {4400159, "Generate a failure"},
    {4400160, "Use this string:"},
    {4400161, "and"},
    {4400162, "Use this number:"},
    {4400163, "Use this length:"},
    {4400164, "THEN use this string:"},
    {4400165, "THEN use this number:"},
    {4400166, "THEN use this length:"},
    {4400167, "ELSE"},
    {4400168, "Copy"},
    {4400169, "Remove"},
    {4400170, "Delete"},
    {4400171, "Up"},
    {4400172, "Down"},
    {4400173, "(Press shift for additional options)"},
    {4400174, "Use this value:"},
    {4400175, "THEN use this value:"},
    {4400180, "Missing variable '%1'."},
    {4400181, "Select a variable."},
    {4400190, "Invalid check for variable type."},
    {4400191, "Select a check condition."},
    {4400192, "Unknown check type."},
    {4400193, "Unsupported"},
    {4400194, "is"},
    {4400195, "is not"},
    {4400196, "contains"},
    {4400197, "doesn't contain"},
    {4400198, "is less than"},
    {4400199, "is greater than or equal to"},
    {4400200, "is greater than"},
    {4400201, "is less than or equal to"},
    {4400202, "begins with"},
    {4400203, "ends with"},
    {4400204, "matches regular expression"},
    {4400205, "is in between"},
    {4400206, "is a multiple of"},
    {4400207, "is not a multiple of"},
    {4400250, "Invalid check for string variable type."},
    {4400251, "Invalid check for number variable type."},
    {4400252, "Invalid check for length variable type."},
    {4400253, "Variable does not contain a rule based source graph."},
    {4400254, "Invalid check for variable type."},
    {4400255, "Invalid check for boolean variable type."},
    {4400256, "%1 result type is not supported for %2 variables."},
    {4400257, "Impossible result for number variable type."},
    {4400258, "Impossible result for length variable type."},
    {4400259, "Impossible result for boolean variable type."},
    {4400260, "Multiplication and addition require at least 2 variables."},
    {4400261, "Subtraction and division require exactly 2 variables."},
    {4400300, "Ostrivo Variable Set Tester - %1"},
    {4400301, "Restore All Defaults"},
    {4400302, "Close"},
    {4400303, "Some variables have errors"},
    {4400304, "There are no variables with errors"},
    {4400320, "Add new variable"},
    {4400321, "Remove variable"},
    {4400322, "Duplicate variable"},
    {4400500, "Use a Variable Name instead of a fixed value."},
    {4400501, "[%1] - Select a different Variable Name or stop using a Variable Name."},
    {4400502, "Click to use a variable for this property."},
    {4400503, "<html>This property is controlled by variable [%1]. Click to select a different "
              "variable or to stop using a variable."},
    {4400504, "<br /><br />This variable is not available in the currently applied Variable Set."},
    {4400505, "<br /><br /><b>Variable user readable name</b><br />%1"},
    {4400506, "<br /><br /><b>Variable description</b><br />%1"},
    {4400601, "Some variables have settings not supported by this version of the software. These "
              "may be changed or removed when editing the Variable Set.\n\nAre you sure you want "
              "to edit this Variable Set?"},
    {4400602, "The selected Variable Set, %1, has been created with a more recent application and "
              "cannot be used."},
    {4400603, "This Variable Set has settings not supported by this version of the software. These "
              "may be changed or removed when editing the Variable Set.\n\nAre you sure you want "
              "to edit this Variable Set?"},
    {4400610, "Are you sure you want to remove the Variable Set '%1'? It will be removed "
              "immediately.  If a favorite is associated with it, the favorite is also deleted."},
    {4400620, "Add Variable"},
    {4400621, "Addition"},
    {4400622, "Subtraction"},
    {4400623, "Multiplication"},
    {4400624, "Division"},
    {4400625, "Operation:"},
    {4400626, "Variables used for operation:"},
    {4400627, "Syntax error"},
    {4400630, "+"},
    {4400631, "-"},
    {4400632, "*"},
    {4400633, "/"},
    {4400634, "Mod"},
    {4400635, "("},
    {4400636, ")"},
    {4400637, "Clear"},
};

// Taken from the array's size, so an added text is counted by itself. The ids cannot give the
// count because they have gaps: 4400046 is followed by 4400050.
constexpr int32_t kGvvModuleViewTextCount =
    int32_t(sizeof(kGvvModuleViewTexts) / sizeof(kGvvModuleViewTexts[0]));
// These ids must match entries of the table above: 4400070 is "Constant", 4400071 "Rule Based" and
// 4400074 "Calculation Based". Renumbering an entry there without changing it here would leave its
// plug-in with another name or none.
constexpr int32_t kConstantPluginName = 4400070;
constexpr int32_t kRuleBasedPluginName = 4400071;
constexpr int32_t kCalculationBasedPluginName = 4400074;

// Starts not yet matched by an end. 0 means the module is down; the setup and the teardown happen
// only on the steps between 0 and 1.
int32_t gGvvModuleInitCount = 0;
// The engine's checker registry lives as long as the process and cannot be emptied, so the
// checkers go in once even when the module is started again after its end.
bool gCheckersRegistered = false;

// Files an entry for each of the three source types under the same key its plug-in uses below,
// plus one generic checker that is filed without a source type. A new source type that is to be
// both checked and edited needs an entry here as well as a plug-in.
void RegisterCheckers() {
    if (gCheckersRegistered)
        return;
    // GvvModuleExit leaves this flag set, so a start after a full end skips the registrations and
    // the checkers from the first start stay in use.
    gCheckersRegistered = true;
    // Constants get the dummy entry instead of a checker of this module; the other two types get
    // their own checker objects.
    GvVariableChecker::RegisterDummy(GName(kGvSourceTypeInline));
    GvVariableChecker::Register(GName(kGvSourceTypeRuleBased),
                                GSmartPtr<GvVariableChecker>(new GvvRuleBasedChecker()));
    GvVariableChecker::Register(GName(kGvSourceTypeCalculationBased),
                                GSmartPtr<GvVariableChecker>(new GvvCalculationBasedChecker()));
    GvVariableChecker::RegisterGeneric(GSmartPtr<GvVariableChecker>(new GvvSharedChecker()));
}

} // namespace

// Returns true when the module is up, whether or not this call started it. Each call that returns
// true needs one GvvModuleExit; a call that returns false needs none. Two starts take the count
// from 0 to 1 to 2, and only the first goes past the check below.
bool GvvModuleInit() {
    if (gGvvModuleInitCount++ != 0)
        return true;
    // The engine comes first because it is the one step whose failure is reported: at this point
    // nothing else has been set up, so returning needs no cleanup.
    if (!StartVariablesModule()) {
        // Takes back the increment above, so a later call tries the whole start again instead of
        // reporting success.
        gGvvModuleInitCount = 0;
        return false;
    }
    GfmvModuleInit();
    GvvFileDatabaseToolClient::Register();
    // The texts must be in place before the plug-ins are built, since GetLocalizedQString looks up
    // their names during this start.
    GvvRegisterTexts();
    RegisterCheckers();
    // In the order the definition pane offers them: constant, rule-based, calculation-based.
    RegisterVariablePlugin(GSmartPtr<GvvVariablePlugin>(new GvvVariablePluginT<GvvInlineValuePane>(
        GName(kGvSourceTypeInline), GetLocalizedQString(kConstantPluginName), false,
        GvVariableTypes::EditableResults())));
    // The three plug-ins differ in key, name and view class; all of them take the same set of
    // result types from EditableResults.
    RegisterVariablePlugin(GSmartPtr<GvvVariablePlugin>(new GvvVariablePluginT<GvvRuleBasedView>(
        GName(kGvSourceTypeRuleBased), GetLocalizedQString(kRuleBasedPluginName), false,
        GvVariableTypes::EditableResults())));
    RegisterVariablePlugin(
        GSmartPtr<GvvVariablePlugin>(new GvvVariablePluginT<GvvCalculationBasedView>(
            GName(kGvSourceTypeCalculationBased), GetLocalizedQString(kCalculationBasedPluginName),
            false, GvVariableTypes::EditableResults())));
    return true;
}

// Undoes one successful start. With the count at 2, the first call lowers it to 1 and returns; the
// second finds 1, lowers it to 0 and tears the module down.
void GvvModuleExit() {
    // An end without a start, or after a failed one, is ignored, so the count cannot go below 0
    // and spoil the next start.
    if (gGvvModuleInitCount <= 0)
        return;
    if (gGvvModuleInitCount-- != 1)
        return;
    // Reverse of the start: the plug-ins go while the modules started before them still run, and
    // the engine, started first, ends last.
    ClearVariablePlugins();
    GfmvModuleExit();
    EndVariablesModule();
}

// Needs neither the engine nor the count, so it can run before, or without, GvvModuleInit.
void GvvRegisterTexts() {
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kGvvModuleViewTexts,
                        kGvvModuleViewTextCount, false);
}

// Counts the table above only, not any texts registered by the modules that the start brings up.
int32_t GvvTextCount() {
    return kGvvModuleViewTextCount;
}
