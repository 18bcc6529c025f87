/*
 * Checks the numbered message texts of the variables code and the exception that carries them. The
 * texts are first looked up by id with their placeholders still open, then exceptions are built
 * from different kinds of argument and their finished text is compared as UTF-8. The last test
 * catches such an exception through its general base type and reads its error id.
 */
#include "variables/GvException.h"
#include "variables/GvMessages.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string GvExceptionUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Two-line texts are stored with the string tables' line end, CR LF.
TEST(GvExceptionTest, MessageTablesHoldTheTextsInEnglish) {
    RegisterVariableMessages(); // a second registration changes nothing
    struct Case {
        int32_t id;
        const char* text;
    };
    const Case cases[] = {
        {4380000, "%1: %2"},
        {4380005, "This variable uses the unknown variable type \"%1\" and cannot be edited."},
        {4380102, "This variable is not fully supported by this version of the software.\r\n"
                  "The environment '%1' is unknown."},
        {4380103, "This variable is not fully supported by this version of the software.\r\n"
                  "The operator '%1' is unknown."},
        {4380110, "Operator graph has cycli."},
        {4380150, "XML environment has invald parameter count."},
        {4380159, "Unsupported XML source type: %1."},
        {4380200, "New Variable"},
        {4380201, "copy"},
        {4380300, "This variable has settings not supported by this version of the software. "
                  "These may be removed when saving."},
        {4500010, "Encountered unknown setting '%1' while reading settings file."},
        {4500011, "Unexpected error while writing XML file"},
        {4500013, "Unexpected error while writing XML file at path '%1'."},
        {4500012, ""},
        {4380124, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The lookup takes only an id, so %1 and %2 come back unfilled. The last two ids are
        // expected to give an empty text.
        EXPECT_EQ(GvExceptionUtf8(GetLocalizedString(c.id)), c.text);
    }
}

TEST(GvExceptionTest, ArgumentsFillThePlaceholdersInOrder) {
    // The literal is split because a hex escape takes in every hex digit after it: in one piece,
    // the b and e of "ber" would be read as part of \xBC.
    const GName unknownType("com.example.operator.\xC3\xBC"
                            "ber");
    struct Case {
        const char* name;
        GvException exception;
        const char* text;
    };
    // A nested message is given as an id and becomes its own text before it fills the placeholder,
    // so kGvNameAdd shows up as 'Add'.
    const Case cases[] = {
        {"id only", GvException(kGvDivideByZero),
         "Error while evaluating variable: divide by zero."},
        {"two texts", GvException(kGvNoSuchVariable, GString("Job"), GString("Width")),
         "The Variable Set 'Job' does not contain a variable named 'Width'."},
        {"one text", GvException(kGvUnsupportedUnit, GString("xx")), "Unsupported unit type: xx."},
        {"name read as UTF-8", GvException(kGvUnknownOperator, unknownType),
         "This variable is not fully supported by this version of the software.\r\n"
         "The operator 'com.example.operator.\xC3\xBC"
         "ber' is unknown."},
        {"nested message", GvException(kGvUnsupportedParameters, GLocalizedMessage(kGvNameAdd)),
         "Unsupported parameters while evaluating 'Add'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GvExceptionUtf8(c.exception.GetMessageText()), c.text);
        EXPECT_EQ(GvExceptionUtf8(c.exception.GetFullMessageText()), c.text);
    }
}

TEST(GvExceptionTest, IsACoreFailureWithItsMessageIdAsErrorId) {
    try {
        throw GvException(kGvNoSuchVariable, GString("Job"), GString("Width"));
    } catch (const GException& e) {
        // The number is written out instead of using kGvNoSuchVariable, so a changed constant
        // fails here.
        EXPECT_EQ(e.GetErrorId(), 4380101);
        // Catching by reference keeps the thrown object whole, so its real type can still be
        // found.
        EXPECT_NE(dynamic_cast<const GvException*>(&e), nullptr);
    }
}

} // namespace
