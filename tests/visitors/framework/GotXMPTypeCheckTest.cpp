/*
 * Runs the XMP type checks over one hand-written packet and compares their answers: 1 when the
 * property fits the kind, 0 when it does not, 2 when it is missing. The simple kinds are tried on
 * bare texts and then on the same texts set as a property. Array and structure kinds are composed
 * from other checks and pointed at paths in the packet. Smaller tests cover the errors that leave
 * a check as exceptions and the trimming of field paths. The last one reads the same packet with
 * exiftool, so the content the tables rely on is confirmed from outside the toolkit.
 */
#include "visitors/framework/GotXMPTypeCheck.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPToolkit.h"
#include "tests/TestTools.h"
#include "tests/model/resources/XMPTestPackets.h"
#include "visitors/framework/GotXMPTypeCheck_Alt.h"
#include "visitors/framework/GotXMPTypeCheck_Bag.h"
#include "visitors/framework/GotXMPTypeCheck_Boolean.h"
#include "visitors/framework/GotXMPTypeCheck_Date.h"
#include "visitors/framework/GotXMPTypeCheck_Integer.h"
#include "visitors/framework/GotXMPTypeCheck_LangAlt.h"
#include "visitors/framework/GotXMPTypeCheck_Real.h"
#include "visitors/framework/GotXMPTypeCheck_Seq.h"
#include "visitors/framework/GotXMPTypeCheck_Struct.h"
#include "visitors/framework/GotXMPTypeCheck_Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotxmptypechecktest {

// The packet spells this URI and the next out again for its prefixes t and s. Change them in both
// places, or the checks look in a namespace the packet does not fill.
constexpr const char* kNS = "http://ns.example.com/typecheck/1.0/";
constexpr const char* kFieldNS = "http://ns.example.com/typecheck/field/";

// Simple values, arrays of each form and structures of two fields, written by hand.
constexpr const char* kPacket =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
    "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
    "<rdf:Description rdf:about=\"\" xmlns:t=\"http://ns.example.com/typecheck/1.0/\""
    " xmlns:s=\"http://ns.example.com/typecheck/field/\">"
    "<t:simple>plain</t:simple>"
    "<t:seqInts><rdf:Seq><rdf:li>1</rdf:li><rdf:li>-2</rdf:li></rdf:Seq></t:seqInts>"
    "<t:bagBad><rdf:Bag><rdf:li>7</rdf:li><rdf:li>x</rdf:li></rdf:Bag></t:bagBad>"
    "<t:bagEmpty><rdf:Bag/></t:bagEmpty>"
    "<t:alt><rdf:Alt><rdf:li>a</rdf:li></rdf:Alt></t:alt>"
    "<t:title><rdf:Alt><rdf:li xml:lang=\"x-default\">T</rdf:li>"
    "<rdf:li xml:lang=\"de\">D</rdf:li></rdf:Alt></t:title>"
    "<t:size rdf:parseType=\"Resource\"><s:w>1.5</s:w><s:unit>inch</s:unit></t:size>"
    "<t:sizeBad rdf:parseType=\"Resource\"><s:w>wide</s:w></t:sizeBad>"
    "<t:sizes><rdf:Seq><rdf:li rdf:parseType=\"Resource\"><s:w>2.</s:w></rdf:li>"
    "<rdf:li rdf:parseType=\"Resource\"><s:w>3 in</s:w></rdf:li></rdf:Seq></t:sizes>"
    "</rdf:Description></rdf:RDF></x:xmpmeta>";

using Check = GSharedObject<GotXMPTypeCheck>;

// Takes a check fresh from new and turns the derived pointer into a handle of the base type, so
// that one check can stand in several table rows and serve as the item check of several arrays.
Check Make(GotXMPTypeCheck* check) {
    return Check(check);
}

// TestText takes a GString, while the route through the property takes a GBuffer. Both start from
// the same bytes, read here as UTF-8.
GString Utf8(const char* text) {
    return GString(GBuffer(text), GUtf8EncodingGet(), false);
}

TEST(GotXMPTypeCheckTest, SimpleKindsTestTheirTexts) {
    struct Case {
        const char* kind;
        const char* text;
        bool passes;
    };
    // Passing means matching the kind's pattern, not holding a usable value. Integer takes "" and
    // "-", which have no digit at all, and Real takes "." but refuses both of those. A date may
    // stop after the year, the month or the hour, yet a zone needs the minutes before it:
    // "2021-03-04T05" passes and "2021-03-04T05Z" does not.
    const Case cases[] = {
        {"Text", "", true},
        {"Text", "anything at all", true},
        {"Boolean", "True", true},
        {"Boolean", "False", true},
        {"Boolean", "true", false},
        {"Boolean", "TRUE", false},
        {"Boolean", "", false},
        {"Integer", "", true},
        {"Integer", "-", true},
        {"Integer", "+12", true},
        {"Integer", "007", true},
        {"Integer", "1.0", false},
        {"Integer", "12a", false},
        {"Integer", "--1", false},
        {"Real", "3.14", true},
        {"Real", "-0.5", true},
        {"Real", "+.5", true},
        {"Real", "12.", true},
        {"Real", ".", true},
        // An integer is a real without its fraction.
        {"Real", "3", true},
        {"Real", "1", true},
        {"Real", "-12", true},
        {"Real", "", false},
        {"Real", "-", false},
        {"Real", "1.2.3", false},
        {"Real", "1e5", false},
        {"Date", "2021", true},
        {"Date", "2021-03", true},
        {"Date", "2021-03-04T05", true},
        {"Date", "2021-03-04T05:06Z", true},
        {"Date", "2021-03-04T05:06:07.5+01:00", true},
        {"Date", "2021-03-04T05:06:07-11:30", true},
        // The expression alone judges: these years pass like any other.
        {"Date", "1915-06-01", true},
        {"Date", "2021-3-4", false},
        {"Date", "21-03-04", false},
        {"Date", "2021-03-04 05:06", false},
        {"Date", "2021-03-04T05Z", false},
        {"Date", "Time: 2016-02-01T13:19:21+01:00", false},
        {"Date", "2016-02-01T13:19:21+01:00 ", false},
        // The fraction follows a full stop, no other character.
        {"Date", "2021-03-04T05:06:07x5", false},
        {"Date", "", false},
    };
    // The return type is written out because the branches yield pointers to different classes,
    // which a lambda cannot deduce. A kind without a branch of its own ends up as Text, so a new
    // kind needs a branch here as well as its rows.
    const std::function<GotXMPTypeCheck_Text*(const std::string&)> make =
        [](const std::string& kind) -> GotXMPTypeCheck_Text* {
        if (kind == "Boolean")
            return new GotXMPTypeCheck_Boolean;
        if (kind == "Integer")
            return new GotXMPTypeCheck_Integer;
        if (kind == "Real")
            return new GotXMPTypeCheck_Real;
        if (kind == "Date")
            return new GotXMPTypeCheck_Date;
        return new GotXMPTypeCheck_Text;
    };
    // The braces matter: with parentheses the line would declare a function taking a GBuffer named
    // kPacket. The object is not const because the loop sets a property on it.
    GOXMPMetadata metadata{GBuffer(kPacket)};
    ASSERT_TRUE(metadata.IsParsed());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " \"" + c.text + "\"");
        // Held by the Text type rather than the common base because TestText is called on it. A
        // new check is made for each row, so nothing carries over between rows in the check
        // itself.
        const GSharedObject<GotXMPTypeCheck_Text> check(make(c.kind));
        EXPECT_EQ(check->TestText(Utf8(c.text)), c.passes);
        // The same through the property.
        metadata.SetProperty(GBuffer(kNS), GBuffer("value"), GBuffer(c.text));
        // The value set just before replaces the one from the previous row, so the property exists
        // at every check and the answer must be 1 or 0, not 2. That includes empty texts: Integer
        // answers 1 for "" and Boolean 0.
        EXPECT_EQ(check->Check(metadata, GBuffer(kNS), GBuffer("t:value")), c.passes ? 1 : 0);
    }
}

TEST(GotXMPTypeCheckTest, KindsAnswerByTheFormOfTheProperty) {
    GotXMPFieldChecks fields;
    // Fields are keyed by namespace URI and local name, without the prefix, so s:w in the packet
    // is found under "w". In t:size the value 1.5 passes as a Real, and s:unit has no entry here,
    // which does not fail the structure.
    fields[GotXMPFieldKey{GBuffer(kFieldNS), GBuffer("w")}] = Make(new GotXMPTypeCheck_Real);
    // A field of another schema's namespace is never met.
    GotXMPFieldChecks otherFields;
    // The local name is the same as above, but the namespace differs. The value "wide" in
    // t:sizeBad is therefore not judged, and the row that uses this map expects 1.
    otherFields[GotXMPFieldKey{GBuffer(kNS), GBuffer("w")}] = Make(new GotXMPTypeCheck_Real);
    const Check text = Make(new GotXMPTypeCheck_Text);
    const Check integer = Make(new GotXMPTypeCheck_Integer);
    const Check size = Make(new GotXMPTypeCheck_Struct(fields));
    struct Case {
        const char* name;
        Check check;
        const char* path;
        int32_t answer;
    };
    // An array fails on one bad item: t:bagBad holds 7 and x, so it answers 0 with integer items
    // and 1 with text items, while an empty bag has no item to fail. An empty Check() accepts
    // items of any kind: t:sizes passes with it, but fails with size because "2." is a Real and "3
    // in" is not. Item indexes start at 1, so t:seqInts[2] is -2.
    const Case cases[] = {
        {"text of a simple value", text, "t:simple", 1},
        {"text of an array", text, "t:seqInts", 0},
        {"text of a structure", text, "t:size", 1},
        {"text of a missing property", text, "t:missing", 2},
        {"text of a bad path", text, "t:simple[[", 0},
        {"integer item", integer, "t:seqInts[2]", 1},
        {"seq of integers", Make(new GotXMPTypeCheck_Seq(integer)), "t:seqInts", 1},
        {"seq of a simple value", Make(new GotXMPTypeCheck_Seq(Check())), "t:simple", 0},
        {"seq of a bag", Make(new GotXMPTypeCheck_Seq(Check())), "t:bagBad", 0},
        // An alternative, of languages or not, is no rdf:Seq, though the toolkit marks it ordered.
        {"seq of a language alternative", Make(new GotXMPTypeCheck_Seq(text)), "t:title", 0},
        {"seq of an alt", Make(new GotXMPTypeCheck_Seq(text)), "t:alt", 0},
        {"bag of an alt", Make(new GotXMPTypeCheck_Bag(text)), "t:alt", 0},
        {"language alternative of a seq", Make(new GotXMPTypeCheck_LangAlt), "t:seqInts", 0},
        {"language alternative of a bag", Make(new GotXMPTypeCheck_LangAlt), "t:bagBad", 0},
        {"seq missing", Make(new GotXMPTypeCheck_Seq(integer)), "t:missing", 2},
        {"bag of integers with x", Make(new GotXMPTypeCheck_Bag(integer)), "t:bagBad", 0},
        {"bag of texts", Make(new GotXMPTypeCheck_Bag(text)), "t:bagBad", 1},
        {"empty bag", Make(new GotXMPTypeCheck_Bag(integer)), "t:bagEmpty", 1},
        {"bag of a seq", Make(new GotXMPTypeCheck_Bag(integer)), "t:seqInts", 0},
        {"bag of a structure", Make(new GotXMPTypeCheck_Bag(Check())), "t:size", 0},
        {"bag of a simple value", Make(new GotXMPTypeCheck_Bag(Check())), "t:simple", 0},
        {"bag missing", Make(new GotXMPTypeCheck_Bag(integer)), "t:missing", 2},
        {"alt of texts", Make(new GotXMPTypeCheck_Alt(text)), "t:alt", 1},
        {"alt of integers", Make(new GotXMPTypeCheck_Alt(integer)), "t:alt", 0},
        {"alt of a seq", Make(new GotXMPTypeCheck_Alt(text)), "t:seqInts", 0},
        {"alt of a language alternative", Make(new GotXMPTypeCheck_Alt(text)), "t:title", 1},
        {"language alternative", Make(new GotXMPTypeCheck_LangAlt), "t:title", 1},
        {"language alternative of a plain alt", Make(new GotXMPTypeCheck_LangAlt), "t:alt", 0},
        {"language alternative missing", Make(new GotXMPTypeCheck_LangAlt), "t:missing", 2},
        {"structure", size, "t:size", 1},
        {"structure with a bad field", size, "t:sizeBad", 0},
        {"structure of a simple value", size, "t:simple", 0},
        {"structure of an array", size, "t:seqInts", 0},
        {"structure missing", size, "t:missing", 2},
        {"fields of another namespace", Make(new GotXMPTypeCheck_Struct(otherFields)), "t:sizeBad",
         1},
        {"seq of structures with a bad item", Make(new GotXMPTypeCheck_Seq(size)), "t:sizes", 0},
        {"seq of structures", Make(new GotXMPTypeCheck_Seq(Check())), "t:sizes", 1},
    };
    const GOXMPMetadata metadata{GBuffer(kPacket)};
    ASSERT_TRUE(metadata.IsParsed());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.check->Check(metadata, GBuffer(kNS), GBuffer(c.path)), c.answer);
    }
}

TEST(GotXMPTypeCheckTest, ArrayAndStructureKindsRaiseToolkitErrors) {
    const GOXMPMetadata metadata{GBuffer(kPacket)};
    // Neither check has an item or field check inside, so the error can only come from looking up
    // the path itself. The Text kind answers 0 for this same path, as the table above expects.
    const Check seq = Make(new GotXMPTypeCheck_Seq(Check()));
    const Check structure = Make(new GotXMPTypeCheck_Struct(GotXMPFieldChecks()));
    for (const Check& check : {seq, structure}) {
        // Written as try and catch because EXPECT_THROW would compare the type of the error but
        // not its id. ADD_FAILURE does not end the test, so the structure is still tried when the
        // sequence raises nothing.
        try {
            check->Check(metadata, GBuffer(kNS), GBuffer("t:simple[["));
            ADD_FAILURE() << "no error";
        } catch (const GOXMPError& e) {
            EXPECT_EQ(e.GetId(), kXMPErrorBadXPath);
        }
    }
}

TEST(GotXMPTypeCheckTest, LocalFieldNamesLeaveTheirPrefixes) {
    // Only the local name of the last step may remain, as that is the form the field keys use.
    // Parent steps, item indexes and prefixes all go, and a name without any of them comes back
    // whole.
    EXPECT_EQ(GotXMPTypeCheck_Struct::LocalFieldName(GBuffer("xmpMM:DerivedFrom/stRef:documentID")),
              GBuffer("documentID"));
    EXPECT_EQ(GotXMPTypeCheck_Struct::LocalFieldName(GBuffer("t:sizes[2]/s:w")), GBuffer("w"));
    EXPECT_EQ(GotXMPTypeCheck_Struct::LocalFieldName(GBuffer("plain")), GBuffer("plain"));
}

TEST(GotXMPTypeCheckTest, PacketReadsAlikeInExiftool) {
    QZV_NEED_TOOLS("exiftool");
    const scratch::ScratchFolder folder;
    const std::string file = xmptest::WriteFile(folder, "kinds.xmp", kPacket);
    // The values the kinds judge, as an independent reader sees them.
    EXPECT_EQ(xmptest::Exiftool(file, "XMP:SeqInts"), "1, -2");
    EXPECT_EQ(xmptest::Exiftool(file, "XMP:BagBad"), "7, x");
    // Exiftool flattens a structure into one tag for each field, named after the structure and the
    // field, so s:w inside t:size is read as SizeW.
    EXPECT_EQ(xmptest::Exiftool(file, "XMP:SizeW"), "1.5");
    EXPECT_EQ(xmptest::Exiftool(file, "XMP:SizeBadW"), "wide");
    // A language other than the default shows as a suffix of the tag name.
    EXPECT_EQ(xmptest::Exiftool(file, "XMP:Title-de"), "D");
}

} // namespace gotxmptypechecktest
