// The human-readable form: the writers' texts, the typed readers and ReadValue with their
// suffix rules, syntax errors with their line, and the bodies of strings, anys, dictionaries,
// lists, arrays and data blocks, each written and read back.

#include "ZQPackedTestSupport.h"

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_thumanreadablestream.h"

#include <functional>
#include <memory>
#include <string>

namespace {

// Runs the given writes on a fresh stream over a memory stream and returns the bytes that arrived.
// The size is passed explicitly, so the result does not rely on a terminating zero in the buffer.
std::string
ZQTHumanReadableTestWritten(const std::function<void(ZQ_THumanReadableStream&)>& write) {
    ZQ_TMemoryStream memory;
    ZQ_THumanReadableStream stream(&memory);
    write(stream);
    return std::string(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetSize());
}

// Goes through WriteObject, so the text includes whatever frame the object's class puts around its
// body, such as "ZQ_TList { ... }".
std::string ZQTHumanReadableTestText(const ZQ_IHumanReadable& object) {
    return ZQTHumanReadableTestWritten([&](ZQ_THumanReadableStream& s) { s.WriteObject(object); });
}

// A human-readable stream reading the given text.
struct ZQTHumanReadableTestReader {
    // The stream keeps the address of memory, which is why memory is declared first: members are
    // built in the order of declaration and destroyed in reverse.
    explicit ZQTHumanReadableTestReader(const std::string& text) : stream(&memory) {
        memory.Write(text.data(), static_cast<ZQ_TUInt32>(text.size()));
        // Writing leaves the position at the end of the text. Without going back to the start, the
        // first read would find nothing.
        memory.Seek(0);
    }
    // ReadValue hands over a new object that the caller must delete; the unique_ptr takes that
    // over, also when an expectation fails.
    std::unique_ptr<ZQ_IHumanReadable> Value() {
        return std::unique_ptr<ZQ_IHumanReadable>(stream.ReadValue());
    }
    // Collects what the reader under test left behind. Reaching the end of the stream is the
    // normal way out of the loop. The text is used up afterwards, so a test calls this last.
    std::string Rest() {
        std::string rest;
        try {
            for (;;) {
                rest += static_cast<char>(stream.Read());
            }
        } catch (const ZQ_EStreamEndReached&) {
        }
        return rest;
    }
    ZQ_TMemoryStream memory;
    ZQ_THumanReadableStream stream;
};

// The result refers into the object held by value, so value must outlive it. A value of another
// class is recorded as a failure and answered with a static empty any, which keeps the reference
// valid and lets the test go on.
const ZQ_TAny& ZQTHumanReadableTestAny(const std::unique_ptr<ZQ_IHumanReadable>& value) {
    const auto* any = static_cast<const ZQ_TAny*>(value->CastTo("ZQ_TAny"));
    // EXPECT and not ASSERT, because the fatal form returns without a value and does not compile
    // in a function that returns one.
    EXPECT_NE(any, nullptr);
    static const ZQ_TAny none;
    return any != nullptr ? *any : none;
}

class ZQ_THumanReadableStreamTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one.
    static void SetUpTestSuite() { ZQPackedInitialize(); }
};

} // namespace

TEST_F(ZQ_THumanReadableStreamTest, WritersFormatEveryKindWithItsSuffix) {
    using Write = std::function<void(ZQ_THumanReadableStream&)>;
    // Each case writes to a stream of its own, so no indentation carries over. S means 16 bits
    // after an integer but float after a decimal number. Characters outside printable ASCII become
    // three octal digits: 200 is 3*64 + 1*8 + 0, hence \310, and 127 is \177. A double is rounded
    // to six decimals but keeps its sign, as -0.0000004 shows.
    const struct {
        Write write;
        const char* text;
    } cases[] = {
        {[](ZQ_THumanReadableStream& s) { s.WriteInt8(-5); }, "-5B"},
        {[](ZQ_THumanReadableStream& s) { s.WriteInt16(-300); }, "-300S"},
        {[](ZQ_THumanReadableStream& s) { s.WriteInt32(7); }, "7"},
        {[](ZQ_THumanReadableStream& s) { s.WriteInt64(7); }, "7X"},
        {[](ZQ_THumanReadableStream& s) { s.WriteInt64(INT64_MIN); }, "-9223372036854775808X"},
        {[](ZQ_THumanReadableStream& s) { s.WriteUInt8(200); }, "200UB"},
        {[](ZQ_THumanReadableStream& s) { s.WriteUInt16(65535); }, "65535US"},
        {[](ZQ_THumanReadableStream& s) { s.WriteUInt32(4000000000u); }, "4000000000U"},
        {[](ZQ_THumanReadableStream& s) { s.WriteUInt64(1); }, "1UX"},
        {[](ZQ_THumanReadableStream& s) { s.WriteFloat(2.5f); }, "2.500000S"},
        {[](ZQ_THumanReadableStream& s) { s.WriteDouble(2.5); }, "2.500000"},
        {[](ZQ_THumanReadableStream& s) { s.WriteDouble(-0.0000004); }, "-0.000000"},
        {[](ZQ_THumanReadableStream& s) { s.WriteBool(true); }, "TRUE"},
        {[](ZQ_THumanReadableStream& s) { s.WriteBool(false); }, "FALSE"},
        {[](ZQ_THumanReadableStream& s) { s.WriteChar('A'); }, "'A'"},
        {[](ZQ_THumanReadableStream& s) { s.WriteChar('\\'); }, "'\\\\'"},
        {[](ZQ_THumanReadableStream& s) { s.WriteChar('\''); }, "'\\''"},
        {[](ZQ_THumanReadableStream& s) { s.WriteChar('\t'); }, "'\\t'"},
        {[](ZQ_THumanReadableStream& s) { s.WriteChar('\n'); }, "'\\n'"},
        {[](ZQ_THumanReadableStream& s) { s.WriteChar('\b'); }, "'\\b'"},
        {[](ZQ_THumanReadableStream& s) { s.WriteChar('\r'); }, "'\\r'"},
        {[](ZQ_THumanReadableStream& s) { s.WriteChar(0); }, "'\\000'"},
        {[](ZQ_THumanReadableStream& s) { s.WriteChar(static_cast<char>(200)); }, "'\\310'"},
        {[](ZQ_THumanReadableStream& s) { s.WriteChar(static_cast<char>(233)); }, "'\\351'"},
        {[](ZQ_THumanReadableStream& s) { s.WriteChar(127); }, "'\\177'"},
        {[](ZQ_THumanReadableStream& s) { s.WriteString("a\"b"); }, "\"a\\\"b\""},
        {[](ZQ_THumanReadableStream& s) { s.Indent().Indent().Indent().WriteIndent(); }, "      "},
        {[](ZQ_THumanReadableStream& s) { s.Indent().Unindent().Unindent().WriteIndent(); }, ""},
        {[](ZQ_THumanReadableStream& s) {
             // Raising the indentation writes nothing by itself, so "a" stands at the margin.
             // HRNewLine breaks the line and writes the two spaces for "b"; HREndLine only breaks
             // it.
             s.Indent();
             s.WriteText("a");
             s.Apply(HRNewLine).WriteText("b").Apply(HREndLine);
         },
         "a\n  b\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZQTHumanReadableTestWritten(c.write), c.text);
    }
    // The whole conversion, however long: '%f' % 1e300 has 308 characters.
    const std::string huge =
        ZQTHumanReadableTestWritten([](ZQ_THumanReadableStream& s) { s.WriteDouble(1e300); });
    // 301 digits before the point, the point itself and six decimals. A fixed buffer of a usual
    // size would cut this short.
    EXPECT_EQ(huge.size(), 308u);
    EXPECT_EQ(huge.substr(0, 40), "1000000000000000052504760255204420248704");
    EXPECT_EQ(huge.substr(huge.size() - 10), "160.000000");
    // Indentation over 40 spaces comes in pieces.
    EXPECT_EQ(ZQTHumanReadableTestWritten([](ZQ_THumanReadableStream& s) {
                  // Each level is two spaces, so 45 levels make 90: two full pieces of 40 and a
                  // remainder of 10.
                  for (int i = 0; i < 45; ++i) {
                      s.Indent();
                  }
                  s.WriteIndent();
              }),
              std::string(90, ' '));
}

TEST_F(ZQ_THumanReadableStreamTest, ReadValueChoosesTheKindBySuffix) {
    // The last column is the text that must stay unread. An unknown letter such as Q ends the
    // number and is left in the stream, while L is taken and changes nothing. Suffixes may be in
    // lower case. Leading zeros do not mean octal here: "010" is 10. Without a suffix an integer
    // is 32 bits wide and too large a number is held at the limit, so 99999999999 gives INT32_MAX.
    const struct {
        const char* text;
        ZQ_TAny expected;
        const char* rest;
    } cases[] = {
        {"4294967295U", ZQ_TAny(ZQ_TUInt32(4294967295u)), ""},
        {"1.500000S", ZQ_TAny(ZQ_TFloat(1.5f)), ""},
        {"1.5", ZQ_TAny(ZQ_TDouble(1.5)), ""},
        {"1.5L", ZQ_TAny(ZQ_TDouble(1.5)), ""},
        {"1.5Q", ZQ_TAny(ZQ_TDouble(1.5)), "Q"},
        {"010", ZQ_TAny(ZQ_TInt32(10)), ""},
        {"1e5", ZQ_TAny(ZQ_TDouble(100000.0)), ""},
        {"  123 ", ZQ_TAny(ZQ_TInt32(123)), " "},
        {"123L", ZQ_TAny(ZQ_TInt32(123)), ""},
        {"123X", ZQ_TAny(ZQ_TInt64(123)), ""},
        {"-9223372036854775808X", ZQ_TAny(ZQ_TInt64(INT64_MIN)), ""},
        {"5uX", ZQ_TAny(ZQ_TUInt64(5)), ""},
        {"18446744073709551615UX", ZQ_TAny(ZQ_TUInt64(UINT64_MAX)), ""},
        {"-5B", ZQ_TAny(ZQ_TInt8(-5)), ""},
        {"-300s", ZQ_TAny(ZQ_TInt16(-300)), ""},
        {"200UB", ZQ_TAny(ZQ_TUInt8(200)), ""},
        {"65535US", ZQ_TAny(ZQ_TUInt16(65535)), ""},
        {"7UL", ZQ_TAny(ZQ_TUInt32(7)), ""},
        {"99999999999", ZQ_TAny(ZQ_TInt32(INT32_MAX)), ""},
        {"TrUe", ZQ_TAny(ZQ_TBool(true)), ""},
        {"false}", ZQ_TAny(ZQ_TBool(false)), "}"},
        {"'\\000'", ZQ_TAny(ZQ_TChar(0)), ""},
        {"'\\310'", ZQ_TAny(static_cast<ZQ_TChar>(200)), ""},
        {"'x'", ZQ_TAny(ZQ_TChar('x')), ""},
        {"illegal", ZQ_TAny(), ""},
        {"NuLl", ZQ_TAny::GetNull(), ""},
    };
    for (const auto& c : cases) {
        ZQTHumanReadableTestReader reader(c.text);
        // Must stay alive for the whole pass, since the any below is a reference into it.
        const auto value = reader.Value();
        const ZQ_TAny& any = ZQTHumanReadableTestAny(value);
        // Checked apart from the value, so that the right number in the wrong kind, such as 7 as
        // Int32 instead of UInt32, shows up as a wrong tag.
        EXPECT_EQ(any.GetTag(), c.expected.GetTag()) << c.text;
        EXPECT_TRUE(any == c.expected) << c.text;
        // A reader must not take more than its token: the brace after "false" is what an enclosing
        // container needs to find its end.
        EXPECT_EQ(reader.Rest(), c.rest) << c.text;
    }
}

TEST_F(ZQ_THumanReadableStreamTest, MalformedTextsRaiseSyntaxErrorsWithTheirLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1.5U", " at line 0"},
        {"1E5", " at line 0"},
        {"12+", " at line 0"},
        {"7UBS", " at line 0"},
        // Beyond the range of the kind: an infinity would not read again.
        {"1e999", " at line 0"},
        {"-1e999L", " at line 0"},
        {"1e39S", " at line 0"},
        {"\n\n}", " at line 2"},
        {"=", " at line 0"},
        {"ZQ_TNoSuchClass { }", " at line 0"},
        {"ZQ_TUnknown { }", " at line 0"},
        {"'\\8'", " at line 0"},
        {"'\\01'", " at line 0"},
        {"'ab'", " at line 0"},
        {"ZQ_TDict {\n [ 1 ] 2 }", " at line 1"},
        {"ZQ_TDict { x }", " at line 0"},
        {"ZQ_TArray { [1] = 1 (2] = 2 }", " at line 0"},
        {"ZQ_TArray { [1} = 1 }", " at line 0"},
        {"ZQ_TDataBlock { 01a }", " at line 0"},
        {"ZQ_TDataBlock { 0g }", " at line 0"},
        {"ZQ_IPackable { 0x }", " at line 0"},
        {"ZQ_TList\n{ 1 ", nullptr},
    };
    for (const auto& c : cases) {
        ZQTHumanReadableTestReader reader(c.text);
        if (c.message == nullptr) {
            EXPECT_THROW(reader.Value(), ZQ_EStreamEndReached) << c.text;
            continue;
        }
        // Handlers are tried in order, so the one for the expected error comes before the general
        // ones. Those turn any other exception into a failure that names the text, and the loop
        // goes on with the next case.
        try {
            reader.Value();
            ADD_FAILURE() << "no syntax error: " << c.text;
        } catch (const ZQ_EHRSyntaxError& e) {
            EXPECT_EQ(e.GetMessage(), c.message) << c.text;
            EXPECT_EQ(e.GetFile(), "ZQTypes/Private/Source/zq_thumanreadablestream") << c.text;
        } catch (const ZQ_EException& e) {
            ADD_FAILURE() << c.text << ": " << e.GetClassName();
        } catch (...) {
            ADD_FAILURE() << c.text;
        }
    }
    // A class whose objects are not packable.
    ZQ_TMemoryStream::StaticClassInfo();
    // Unlike the unknown names in the table, which are syntax errors, this class is found by its
    // name and the reading fails only when its object is cast.
    ZQTHumanReadableTestReader notPackable("ZQ_TMemoryStream { }");
    EXPECT_THROW(notPackable.Value(), ZQ_EIllegalCast);
    // Blank text is no syntax error: the reader skips the white space while looking for a value
    // and runs into the end of the stream.
    for (const char* text : {"", "   \n "}) {
        ZQTHumanReadableTestReader atEnd(text);
        EXPECT_THROW(atEnd.Value(), ZQ_EStreamEndReached);
    }
}

TEST_F(ZQ_THumanReadableStreamTest, TypedReadersConvertTheirTokens) {
    {
        // The typed integer readers take the C prefixes, so 010 is octal 8 and 0x10 is 16, where
        // ReadValue reads 010 as ten.
        ZQTHumanReadableTestReader reader("010 0x10 300X -7 abc");
        ZQ_TInt32 octal = 0;
        ZQ_TInt32 hex = 0;
        ZQ_TInt8 cut = 0;
        ZQ_TInt16 negative = 0;
        // Starts at -1 to show that ReadInt32 stores a zero when no digits follow, rather than
        // leaving the variable as it was. The text it could not use stays in the stream.
        ZQ_TInt32 none = -1;
        reader.stream.ReadInt32(octal).ReadInt32(hex).ReadInt8(cut).ReadInt16(negative);
        reader.stream.ReadInt32(none);
        EXPECT_EQ(octal, 8);
        EXPECT_EQ(hex, 16);
        // 300 does not fit into eight bits and is cut rather than held at the limit: 300 - 256 =
        // 44.
        EXPECT_EQ(cut, static_cast<ZQ_TInt8>(300));
        EXPECT_EQ(negative, -7);
        EXPECT_EQ(none, 0);
        EXPECT_EQ(reader.Rest(), "abc");
    }
    {
        // 123 and 123X are both read as 64 bits, so the suffix is optional when the caller names
        // the kind. ReadDouble also takes the capital E that ReadValue refuses in "1E5".
        ZQTHumanReadableTestReader reader("4294967295U 123 123X 1E5 2.5s tRuE FALSE 'q'");
        ZQ_TUInt32 u32 = 0;
        ZQ_TInt64 a = 0;
        ZQ_TInt64 b = 0;
        ZQ_TDouble d = 0;
        ZQ_TFloat f = 0;
        // The two flags start with the opposite of what is read, so a reader that stored nothing
        // would be noticed.
        ZQ_TBool t = false;
        ZQ_TBool n = true;
        ZQ_TChar c = 0;
        reader.stream.ReadUInt32(u32).ReadInt64(a).ReadInt64(b).ReadDouble(d).ReadFloat(f);
        reader.stream.ReadBool(t).ReadBool(n).ReadChar(c);
        EXPECT_EQ(u32, 4294967295u);
        EXPECT_EQ(a, 123);
        EXPECT_EQ(b, 123);
        EXPECT_EQ(d, 100000.0);
        EXPECT_EQ(f, 2.5f);
        EXPECT_TRUE(t);
        EXPECT_FALSE(n);
        EXPECT_EQ(c, 'q');
    }
    // Paired by index with the texts below, so an entry added to one needs its partner in the
    // other and a new loop bound. ReadInt64 raises a syntax error for "x", whereas ReadInt32 above
    // accepted "abc" as zero.
    const std::function<void(ZQ_THumanReadableStream&)> failing[] = {
        [](ZQ_THumanReadableStream& s) {
            ZQ_TBool b;
            s.ReadBool(b);
        },
        [](ZQ_THumanReadableStream& s) {
            ZQ_TInt32 i;
            s.ReadInt32(i);
        },
        [](ZQ_THumanReadableStream& s) {
            ZQ_TInt64 i;
            s.ReadInt64(i);
        },
        [](ZQ_THumanReadableStream& s) {
            ZQ_TDouble d;
            s.ReadDouble(d);
        },
        [](ZQ_THumanReadableStream& s) {
            ZQ_TDouble d;
            s.ReadDouble(d);
        },
    };
    const char* texts[] = {"yes", "12ub5", "x", "1.5ls", "1E999"};
    for (size_t i = 0; i < 5; ++i) {
        ZQTHumanReadableTestReader reader(texts[i]);
        EXPECT_THROW(failing[i](reader.stream), ZQ_EHRSyntaxError) << texts[i];
    }
}

TEST_F(ZQ_THumanReadableStreamTest, StringsAreQuotedWithEscapesAndReadBack) {
    // The last character, U+00E9, is written as its two UTF-8 bytes C3 and A9, each as an octal
    // escape: \303 and \251.
    const ZQ_TString text(u"\"\\\t\u00e9");
    EXPECT_EQ(ZQTHumanReadableTestText(text), "\"\\\"\\\\\\t\\303\\251\"");
    const struct {
        const char* text;
        const char16_t* value;
    } cases[] = {
        {"\"\\\"\\\\\\t\\303\\251\"", u"\"\\\t\u00e9"},
        {"  \"\\u00e9\\u20AC\\u0041\"", u"\u00e9\u20acA"},
        {"\"\\101\\7x\\62\"", u"A\u0007x2"},
        {"\"a\nb\\q\\'\"", u"a\nbq'"},
        {"\"\\u4x\"", u"\u0004x"},
        {"\"\"", u""},
    };
    for (const auto& c : cases) {
        ZQTHumanReadableTestReader reader(c.text);
        const auto value = reader.Value();
        // Quoted text comes back as a ZQ_TString, whereas numbers, characters and TRUE or FALSE
        // come back as ZQ_TAny.
        const auto* string = static_cast<const ZQ_TString*>(value->CastTo("ZQ_TString"));
        ASSERT_NE(string, nullptr) << c.text;
        EXPECT_TRUE(*string == c.value) << c.text;
    }
    // A string keeps its text when the closing quote never comes.
    ZQ_TString kept("old");
    ZQTHumanReadableTestReader open("\"new");
    // ReadObject fills an object the caller already has. The new text must therefore be gathered
    // apart and stored only once the closing quote has been read.
    EXPECT_THROW(open.stream.ReadObject(kept), ZQ_EStreamEndReached);
    EXPECT_EQ(kept, "old");
}

TEST_F(ZQ_THumanReadableStreamTest, ContainersHaveTheirFramedBodies) {
    ZQ_TDict dict;
    // An empty container stays on one line with two spaces between its braces; the first entry
    // switches to one entry a line.
    EXPECT_EQ(ZQTHumanReadableTestText(dict), "ZQ_TDict {  }");
    dict.Set("name", ZQ_TAny("x"));
    EXPECT_EQ(ZQTHumanReadableTestText(dict), "ZQ_TDict {\n  [ \"name\" ] = \"x\"\n}");

    ZQ_TList list;
    EXPECT_EQ(ZQTHumanReadableTestText(list), "ZQ_TList {  }");
    list.Append(ZQ_TAny(ZQ_TInt32(1)));
    list.Append(ZQ_TAny("a"));
    EXPECT_EQ(ZQTHumanReadableTestText(list), "ZQ_TList {\n  1\n  \"a\"\n}");

    // A value in a dictionary stands two levels deeper than its entry ("[ " and " ] = " each
    // raise the indentation); its closing brace at that level.
    ZQ_TDict outer;
    outer.Set("l", ZQ_TAny(static_cast<const ZQ_IPackable&>(list)));
    // The entry stands at level 1, two spaces. The two brackets raise that to level 3, so the
    // closing brace has six spaces and the items, one level further in, have eight.
    EXPECT_EQ(ZQTHumanReadableTestText(outer),
              "ZQ_TDict {\n  [ \"l\" ] = ZQ_TList {\n        1\n        \"a\"\n      }\n}");

    ZQ_TArray array;
    array.SetLow(2, false);
    array.SetHigh(6, false);
    array.GetAt(4) = ZQ_TAny(ZQ_TInt32(7));
    // Of the bounds 2 to 6 only index 4 holds a value. Illegal elements are left out, except the
    // one at the low bound, which is written so that the reader learns where the array starts.
    EXPECT_EQ(ZQTHumanReadableTestText(array), "ZQ_TArray {\n  [2] = ILLEGAL\n  [4] = 7\n}");
    ZQTHumanReadableTestReader reader(ZQTHumanReadableTestText(array));
    const auto value = reader.Value();
    const auto* read = static_cast<const ZQ_TArray*>(value->CastTo("ZQ_TArray"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetLow(), 2);
    // Nothing in the text tells of the unset indexes 5 and 6, so the high bound comes back as 4
    // and not as 6. Index 3 lies between two written ones and comes back illegal.
    EXPECT_EQ(read->GetHigh(), 4);
    EXPECT_EQ(read->GetAt(3).GetTag(), ZQ_TAny::kIllegal);
    EXPECT_TRUE(read->GetAt(4) == ZQ_TAny(ZQ_TInt32(7)));
    EXPECT_FALSE(read->IsLowFixed());
    EXPECT_EQ(ZQTHumanReadableTestText(ZQ_TArray()), "ZQ_TArray {  }");

    // A key that comes twice keeps the later value.
    ZQTHumanReadableTestReader twice("ZQ_TDict { [ \"k\" ] = 1 [ \"k\" ] = 2 [3]=4 }");
    const auto twiceValue = twice.Value();
    const auto* twiceDict = static_cast<const ZQ_TDict*>(twiceValue->CastTo("ZQ_TDict"));
    ASSERT_NE(twiceDict, nullptr);
    // Three entries but two keys. The spaces inside the brackets and around the equals sign are
    // optional, as [3]=4 shows.
    EXPECT_EQ(twiceDict->GetCount(), 2u);
    EXPECT_TRUE(twiceDict->Get("k") == ZQ_TAny(ZQ_TInt32(2)));
    EXPECT_TRUE(twiceDict->Get(ZQ_TAny(ZQ_TInt32(3))) == ZQ_TAny(ZQ_TInt32(4)));
}

TEST_F(ZQ_THumanReadableStreamTest, DataBlocksAreHexGroupsSixteenBytesALine) {
    // A space follows every second byte, even at the end of a line, so two bytes give "01ab " and
    // three give "01ab ff". The seventeenth byte, 16 or hex 10, opens the second line. An empty
    // block still has its indented, empty line.
    const struct {
        std::vector<ZQ_TUInt8> bytes;
        const char* text;
    } cases[] = {
        {{}, "ZQ_TDataBlock {\n  \n}"},
        {{0x01, 0xab, 0xff}, "ZQ_TDataBlock {\n  01ab ff\n}"},
        {{0x01, 0xab}, "ZQ_TDataBlock {\n  01ab \n}"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         "ZQ_TDataBlock {\n  0001 0203 0405 0607 0809 0a0b 0c0d 0e0f \n  10\n}"},
    };
    for (const auto& c : cases) {
        ZQ_TDataBlock block;
        // For the first case the vector is empty, so data() may be null and the length is zero.
        block.Append(c.bytes.data(), static_cast<ZQ_TUInt32>(c.bytes.size()));
        EXPECT_EQ(ZQTHumanReadableTestText(block), c.text);
        ZQTHumanReadableTestReader reader(c.text);
        const auto value = reader.Value();
        const auto* read = static_cast<const ZQ_TDataBlock*>(value->CastTo("ZQ_TDataBlock"));
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(*read == block) << c.text;
    }
    // The reader is freer than the writer: hex digits may be in either case and a line break may
    // stand between any two bytes.
    ZQTHumanReadableTestReader upper("ZQ_TDataBlock { AB\ncD }");
    const auto value = upper.Value();
    const auto* read = static_cast<const ZQ_TDataBlock*>(value->CastTo("ZQ_TDataBlock"));
    ASSERT_NE(read, nullptr);
    // Ends the test on a wrong length, before the bytes are accessed by index.
    ASSERT_EQ(read->GetLength(), 2u);
    EXPECT_EQ(read->GetData()[0], 0xab);
    EXPECT_EQ(read->GetData()[1], 0xcd);
}

TEST_F(ZQ_THumanReadableStreamTest, ObjectsWithoutTextAreWrittenAsTheirPacking) {
    ZQ_TString name("packed");
    const ZQ_EIllegalCast exception(name);
    // Comes before both the packing and the reading below, which has to build an object of this
    // class again.
    ZQ_EIllegalCast::StaticClassInfo()->Initialize();
    const std::string packedHex = ZQPackedObjectHex(exception);
    std::string hex;
    // The helper's hex text has spaces in it, while the human-readable packing is one unbroken run
    // of digits per line.
    for (char c : packedHex) {
        if (c != ' ') {
            hex += c;
        }
    }
    const std::string text =
        ZQTHumanReadableTestWritten([&](ZQ_THumanReadableStream& s) { s.WritePacked(exception); });
    std::string expected = "ZQ_IPackable {";
    // 128 digits are 64 bytes, the most that one line holds. substr stops at the end of the text,
    // so the last line may be shorter. The two spaces before the final line break come once, after
    // the last digits.
    for (size_t i = 0; i < hex.size(); i += 128) {
        expected += "\n  " + hex.substr(i, 128);
    }
    expected += "  \n}";
    EXPECT_EQ(text, expected);

    ZQTHumanReadableTestReader reader(text);
    const auto value = reader.Value();
    const ZQ_TAny& any = ZQTHumanReadableTestAny(value);
    // A ZQ_IPackable body is read as an any that holds the rebuilt object, not as the bare object
    // itself.
    ASSERT_EQ(any.GetTag(), ZQ_TAny::kObject);
    EXPECT_TRUE(any.GetObjectValue()->IsEqual(&exception));
    // WritePacked uses the packing even for a class that has a readable text of its own. The 15
    // characters compared are just the opening of the frame.
    EXPECT_EQ(ZQTHumanReadableTestWritten([](ZQ_THumanReadableStream& s) {
                  s.WritePacked(ZQ_TDataBlock());
              }).substr(0, 15),
              "ZQ_IPackable {\n");
}

TEST_F(ZQ_THumanReadableStreamTest, EveryValueClassReadsBackEqual) {
    ZQ_TList list;
    // Both fractions survive the six decimals of the text exactly. A value such as 0.0000004 would
    // come back as zero and spoil the comparison.
    list.Append(ZQ_TAny(ZQ_TInt8(-1)));
    list.Append(ZQ_TAny(ZQ_TUInt16(9)));
    list.Append(ZQ_TAny(ZQ_TFloat(0.25f)));
    list.Append(ZQ_TAny(ZQ_TDouble(-1234.5)));
    list.Append(ZQ_TAny(ZQ_TChar('\'')));
    list.Append(ZQ_TAny::GetNull());
    list.Append(ZQ_TAny());
    ZQ_TArray array;
    array.SetLow(-3, false);
    // Both ends of the array hold values, so its bounds survive the text. An unset top would come
    // back lower, as 6 came back as 4 above.
    array.GetAt(-3) = ZQ_TAny("minus three");
    array.GetAt(5) = ZQ_TAny(static_cast<const ZQ_IPackable&>(list));
    ZQ_TDataBlock block;
    // The length is given because the first byte is zero, where a search for the end of a C string
    // would stop at once.
    block.Append("\x00\x01\xfe", 3);
    ZQ_TDict inner;
    inner.Set("block", ZQ_TAny(static_cast<const ZQ_IPackable&>(block)));
    inner.Set("text", ZQ_TAny(static_cast<const ZQ_IPackable&>(ZQ_TString(u"t\u00e9xt \"q\"\n"))));
    ZQ_TDict dict;
    dict.Set("inner", ZQ_TAny(static_cast<const ZQ_IPackable&>(inner)));
    dict.Set("array", ZQ_TAny(static_cast<const ZQ_IPackable&>(array)));
    dict.Set("list", ZQ_TAny(static_cast<const ZQ_IPackable&>(list)));
    dict.Set(ZQ_TAny(ZQ_TUInt64(UINT64_MAX)), ZQ_TAny(ZQ_TInt64(INT64_MIN)));
    dict.Set("empty", ZQ_TAny(static_cast<const ZQ_IPackable&>(ZQ_TDict())));

    const ZQ_IHumanReadable* objects[] = {&dict, &list, &array, &block, &inner};
    for (const ZQ_IHumanReadable* object : objects) {
        ZQTHumanReadableTestReader reader(ZQTHumanReadableTestText(*object));
        const auto value = reader.Value();
        // The values are held as ZQ_IHumanReadable, but IsEqual works on ZQ_IPackable, so both
        // sides are converted by class name first.
        const auto* packable = static_cast<const ZQ_IPackable*>(value->CastTo("ZQ_IPackable"));
        ASSERT_NE(packable, nullptr);
        EXPECT_STREQ(value->GetClassName(), object->GetClassName());
        EXPECT_TRUE(
            packable->IsEqual(static_cast<const ZQ_IPackable*>(object->CastTo("ZQ_IPackable"))))
            << ZQTHumanReadableTestText(*object);
    }
    // An any holding a string reads back as an any holding an equal string.
    const ZQ_TAny text("s");
    ZQ_TAny back;
    ZQTHumanReadableTestReader reader(ZQTHumanReadableTestText(text));
    // Reading into an any keeps the any around the string, where ReadValue would return the
    // ZQ_TString itself.
    reader.stream.ReadObject(back);
    EXPECT_TRUE(back == text);
    // The frame's own reader checks the class name.
    ZQ_TList other;
    // The text is well formed and ReadValue would accept it. It fails only because ReadObject
    // demands the name of the class it was given.
    ZQTHumanReadableTestReader wrong("ZQ_TDict {  }");
    EXPECT_THROW(wrong.stream.ReadObject(other), ZQ_EHRSyntaxError);
}

TEST_F(ZQ_THumanReadableStreamTest, HostileTextsEndWithAnException) {
    std::string deep;
    // None of these lists is ever closed, yet the expected error is a syntax error and not the end
    // of the stream: the reader must give up at some depth. One that simply called itself for each
    // level could exhaust the stack.
    for (int i = 0; i < 100000; ++i) {
        deep += "ZQ_TList { ";
    }
    ZQTHumanReadableTestReader nested(deep);
    EXPECT_THROW(nested.Value(), ZQ_EHRSyntaxError);
    // Two short entries would stretch the array over two thousand million elements, so the gap has
    // to be refused before the room for it is made.
    ZQTHumanReadableTestReader sparse("ZQ_TArray { [0] = 1 [2000000000] = 2 }");
    EXPECT_THROW(sparse.Value(), ZQ_EHRSyntaxError);
    // Each index fits into 32 bits, but their distance of 4000000000 is beyond INT32_MAX,
    // 2147483647. A signed 32-bit subtraction would overflow here.
    ZQTHumanReadableTestReader negative("ZQ_TArray { [2000000000] = 1 [-2000000000] = 2 }");
    EXPECT_THROW(negative.Value(), ZQ_EHRSyntaxError);
    ZQ_TAny pointer;
    int target = 0;
    // A raw address means nothing to a later reader, so writing such an any raises an exception
    // instead of producing text.
    pointer = static_cast<void*>(&target);
    EXPECT_THROW(ZQTHumanReadableTestText(pointer), ZQ_EAnyContainsUnpackableType);
}
