#pragma once

#include <cstdint>

// The characterized printing conditions registered with the ICC, as numbered texts of the string
// tables: row i (0 to kGCOutputConditionCount - 1) has its output condition identifier at
// kGCOutputConditionIdentifierBase + i, the registry's name (its web address) at
// kGCOutputConditionRegistryNameBase + i, the output condition (the identifier again, for the
// user's language) at kGCOutputConditionInfoBase + i, a description of the condition at
// kGCOutputConditionDescriptionBase + i and its colour space at
// kGCOutputConditionColorSpaceBase + i. Whoever lists or recognises output intents reads them
// by row through the localized-string lookup.
constexpr int32_t kGCOutputConditionCount = 85;
constexpr int32_t kGCOutputConditionIdentifierBase = 500000;
constexpr int32_t kGCOutputConditionRegistryNameBase = 500100;
constexpr int32_t kGCOutputConditionInfoBase = 500200;
constexpr int32_t kGCOutputConditionDescriptionBase = 500300;
constexpr int32_t kGCOutputConditionColorSpaceBase = 500400;

// The RegistryName of the ICC's characterization data registry, the registry every row names;
// output-intent checks compare RegistryName values with it as text.
constexpr const char kICCRegistryName[] = "http://www.color.org";

// Registers the three tables, all in "UTF8Encoding": identifiers and registry names without a
// language, the output conditions and descriptions in English ("enUS"), the colour spaces without
// a language. Texts already registered under these ids keep theirs.
void RegisterOutputConditionTexts();

class GString;

// The lookups, all through the localized-string lookup (current language, English, neutral).
// The number of rows: consecutive identifiers from the first.
int32_t CountOutputConditions();
// The texts of a row; empty for a row that has none.
GString GetOutputConditionIdentifier(int32_t row);
GString GetOutputConditionRegistryName(int32_t row);
GString GetOutputConditionColorSpace(int32_t row);
// The text of a row's field for choice lists, the field given by its base id (one of the five
// above): row -1 (no condition chosen) gives the empty text, a row of the table the text at
// base + row and any other row, below -1 as above the table, the fallback.
GString IndexedMessageText(int32_t row, const GString& fallback, int32_t base);
// IndexedMessageText of the identifier and registry-name fields.
void GetOutputConditionIdentifierOr(int32_t row, const GString& fallback, GString& out);
void GetOutputConditionRegistryNameOr(int32_t row, const GString& fallback, GString& out);
// The first row whose identifier and registry name both equal the arguments, or -1; the search
// ends at the first row that lacks either text.
int32_t FindOutputCondition(const GString& identifier, const GString& registryName);
