/*
 * Checks that a thrown model error keeps its id and its model type when caught through the base
 * exception, and that the message tables return the expected text for a sample of ids. The texts
 * are registered first, then looked up by id, and TableText turns each result into UTF-8 so it can
 * be compared with a plain literal.
 */
#include "model/GOException.h"
#include "model/resources/GOMessages.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string TableText(int32_t id) {
    return GString::ToStdString(GetLocalizedString(id), GUtf8EncodingGet());
}

TEST(GOExceptionTest, ModelFailuresAreObjectLayerFailures) {
    try {
        throw GOSimpleException(1112030);
    } catch (const GAException& e) {
        // Catching by reference keeps the thrown object's own type, which the dynamic_cast below
        // needs; a copy into the base type would lose it.
        EXPECT_EQ(e.GetErrorId(), 1112030);
        EXPECT_NE(dynamic_cast<const GOException*>(&e), nullptr);
    }
}

TEST(GOExceptionTest, MessageTablesHoldTheModelTexts) {
    RegisterModelMessages(); // a second registration changes nothing
    struct Case {
        int32_t id;
        const char* text;
    };
    const Case cases[] = {
        {1100100, "Unterminated string"},
        {1110000, "Critical parser failure: Wrong number of operands"},
        {1111008, "Critical failure: Could not determine resource type"},
        {1112030, "Unknown color space name"},
        {1122500, "Create location stack failed: non property content used"},
        {1130000, "Text"},
        {1130019, "Custom"},
        {1130028, "Rich Media"},
        {1130500, "Separation: %1 (Registration color)"},
        {1130550, ""},
        {1130563, "NChannel"},
        {1130600, "could not find signature with name \"%1\""},
        {1130610, "Untitled %1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(TableText(c.id), c.text);
    }
    EXPECT_EQ(GOSimpleException(1111001).GetMessageText(), GetLocalizedString(1111001));
}

} // namespace
