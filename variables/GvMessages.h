#pragma once

#include <cstdint>

// Ids of the variables layer's messages; a GvException carries the id of its message.
enum GvMessageId : int32_t {
    kGvPairMessage = 4380000,
    kGvVariableUsedRecursively = 4380001,
    kGvConfigurationNotComplete = 4380002,
    kGvVariableInOwnDefinition = 4380003,
    kGvUndefinedVariable = 4380004,
    kGvUnknownVariableType = 4380005,
    kGvTypeNameJobTicket = 4380010,
    kGvTypeNameTextWithVariables = 4380011,
    kGvTypeNameScriptExpression = 4380012,
    kGvNoAppliedVariableSet = 4380100,
    kGvNoSuchVariable = 4380101,
    kGvUnknownEnvironment = 4380102,
    kGvUnknownOperator = 4380103,
    kGvErrorEvaluatingVariable = 4380104,
    kGvScriptError = 4380105,
    kGvNoConditionMetIn = 4380106,
    kGvNoConditionMetForVariable = 4380107,
    kGvPlainMessage = 4380108,
    kGvMoreThanOneRoot = 4380109,
    kGvGraphHasCycle = 4380110,
    kGvInfiniteRecursion = 4380111,
    kGvErrorSavingOperator = 4380112,
    kGvMissingParameters = 4380113,
    kGvUnsupportedParameters = 4380114,
    kGvUnsupportedUnit = 4380115,
    kGvInvalidRegularExpression = 4380116,
    kGvDivideByZero = 4380117,
    kGvNameMultipleOf = 4380118,
    kGvNameMultiply = 4380119,
    kGvNameAdd = 4380120,
    kGvNameSubtract = 4380121,
    kGvNameDivide = 4380122,
    kGvNameModulo = 4380123,
    kGvLengthDimension = 4380130,
    kGvCalculationDimension = 4380131,
    kGvSyntaxErrorForVariable = 4380132,
    kGvSyntaxError = 4380133,
    kGvNewVariableName = 4380200,
    kGvCopyWord = 4380201,
    kGvSettingsNotSupported = 4380300,
    kGvXmlUnknownSetting = 4500010,
    kGvXmlWriteError = 4500011,
    kGvXmlWriteErrorAtPath = 4500013,
};

// Registers the English texts of the variables layer (4380000 to 4380300) and of its XML file
// layer (4500010 to 4500013). The layer's start calls it; later calls add nothing new.
void RegisterVariableMessages();
// The XML file layer's texts alone (4500010 to 4500013), for its own start.
void RegisterXmlPresetMessages();
