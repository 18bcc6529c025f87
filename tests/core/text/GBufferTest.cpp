/*
 * Checks how a byte buffer moves between two states, borrowing memory it doesn't own and owning a
 * heap block. Small helpers build a buffer in either state and read it back without changing it.
 * Many tests run a table of cases through one loop, with SCOPED_TRACE naming the row that failed.
 * The recurring check compares Data() pointers and IsOwned() before and after an operation, which
 * tells a copy from a shared or reused block. Capacity figures are compared exactly, so changing
 * the growth rule means changing these numbers too.
 */
#include "core/text/GBuffer.h"

#include "core/streams/GException.h"
#include "core/text/GMurmurHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Reads through Data() and Length() rather than CStr(), because CStr() may move a borrowed buffer
// into its own block and so alter the state under test. Data() can be null, as it is after a move,
// and std::string must not be built from a null pointer.
std::string BufferStr(const GBuffer& b) {
    return std::string(b.Data() ? b.Data() : "", b.Length());
}

GBuffer BufferOwned(const char* text) {
    return GBuffer(text, static_cast<int32_t>(std::strlen(text)));
}

// The tests rely on the returned buffer still borrowing the caller's text, so the text has to
// outlive it. String literals do, since they last for the whole program.
GBuffer Literal(const char* text) {
    GBuffer b;
    b.AssignLiteral(text);
    return b;
}

TEST(GBufferTest, LiteralIsBorrowedUntilFirstAppend) {
    static const char literal[] = "abc";
    GBuffer b = Literal(literal);
    EXPECT_EQ(b.Length(), 3);
    // The capacity of a literal counts its terminator: three letters plus the zero byte make 4.
    // That lets CStr() find the terminator inside the capacity and hand out the literal itself.
    EXPECT_EQ(b.Capacity(), 4);
    EXPECT_FALSE(b.IsOwned());
    EXPECT_EQ(b.CStr(), literal);

    // Copying a borrowed buffer copies the pointer, not the bytes. The copy must keep reading
    // "abc" after the first buffer has moved on to a block of its own.
    const GBuffer copy(b);
    EXPECT_EQ(copy.Data(), literal);
    EXPECT_FALSE(copy.IsOwned());

    b.AppendByte('d');
    EXPECT_TRUE(b.IsOwned());
    // The first growth takes a block of 8, of which two bytes are not counted as capacity, leaving
    // 6.
    EXPECT_EQ(b.Capacity(), 8 - 2);
    EXPECT_EQ(BufferStr(b), "abcd");
    EXPECT_STREQ(literal, "abc");
    EXPECT_EQ(BufferStr(copy), "abc");
}

TEST(GBufferTest, OwnedCopiesTakeExactSize) {
    const GBuffer fromText("abc");
    EXPECT_TRUE(fromText.IsOwned());
    EXPECT_EQ(fromText.Capacity(), 3);
    // Index 3 lies one past the reported capacity, so an owned block holds its terminator outside
    // Capacity().
    EXPECT_EQ(fromText.Data()[3], 0); // the terminator came along

    const GBuffer fromBytes("abc", 3);
    EXPECT_EQ(fromBytes.Capacity(), 3);
    const GBuffer copy(fromBytes);
    // Copying an owned buffer allocates a new block. Different pointers that still compare equal
    // show that equality looks at the bytes, not the address.
    EXPECT_NE(copy.Data(), fromBytes.Data());
    EXPECT_EQ(copy, fromBytes);

    struct Case {
        const char* name;
        GBuffer buffer;
    };
    // Each of these inputs has to give a usable empty buffer. A null pointer wins over its count
    // of 5, and a negative count is taken as no bytes at all.
    const Case empties[] = {{"null text", GBuffer(static_cast<const char*>(nullptr))},
                            {"null bytes", GBuffer(nullptr, 5)},
                            {"negative count", GBuffer("abc", -1)},
                            {"empty literal", Literal("")}};
    for (const Case& c : empties) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.buffer.IsEmpty());
        EXPECT_STREQ(c.buffer.CStr(), "");
    }
}

TEST(GBufferTest, AssignmentReusesOrFreesTheOwnedBlock) {
    GBuffer target;
    // The target gets the larger block first, so the 100 bytes assigned below fit and no new
    // allocation is needed.
    target.SetLength(200);
    const char* block = target.Data();

    GBuffer hundred;
    hundred.SetLength(100);
    // Fills all 100 bytes so that the equality check below compares known contents.
    std::memset(hundred.WritableCStr(), 'x', 100);
    target = hundred;
    EXPECT_EQ(target.Data(), block);
    EXPECT_EQ(target, hundred);

    // A non-empty borrowed source is not copied into the existing block: the target becomes a
    // borrower too, and ownership ends.
    target = Literal("lit");
    EXPECT_FALSE(target.IsOwned());
    EXPECT_EQ(BufferStr(target), "lit");

    // An empty borrowed source only empties the buffer.
    GBuffer owner("keep");
    const char* kept = owner.Data();
    owner = GBuffer();
    EXPECT_TRUE(owner.IsEmpty());
    EXPECT_EQ(owner.Data(), kept);

    GBuffer self("self");
    // Assigning a buffer to itself must keep its bytes, which would be lost if the old block were
    // released before the source was read.
    const GBuffer& alias = self;
    self = alias;
    EXPECT_EQ(BufferStr(self), "self");
}

TEST(GBufferTest, BorrowerOfOwnBlockIsCopiedNotShared) {
    GBuffer owner("abcdef");
    GBuffer borrower;
    // The borrower points at offset 2 inside the owner's own block, so its three bytes are "cde".
    // Sharing the pointer, as borrowed copies otherwise do, would leave the owner reading memory
    // it had just released.
    borrower.AssignBorrowed(owner.Data() + 2, 3);
    owner = borrower; // frees owner's block if it shared it
    EXPECT_TRUE(owner.IsOwned());
    EXPECT_EQ(BufferStr(owner), "cde");
}

TEST(GBufferTest, MoveAndSwapTransferOwnership) {
    GBuffer a("owned");
    const char* data = a.Data();
    // A move hands over the block itself, so the address stays the same and the source is left
    // with a null pointer.
    GBuffer b(std::move(a));
    EXPECT_EQ(b.Data(), data);
    EXPECT_EQ(a.Data(), nullptr); // NOLINT(bugprone-use-after-move)

    GBuffer c = Literal("lit");
    // Swapping exchanges the ownership state along with the pointers. If only the pointers moved,
    // the literal would later be freed as a heap block and the real block would leak.
    swap(b, c);
    EXPECT_EQ(BufferStr(b), "lit");
    EXPECT_FALSE(b.IsOwned());
    EXPECT_EQ(c.Data(), data);
    EXPECT_TRUE(c.IsOwned());
}

TEST(GBufferTest, AssignBorrowedDeclaresCapacity) {
    char lent[16] = "0123456789";
    GBuffer b;
    b.AssignBorrowed(lent, 4, 16);
    EXPECT_EQ(b.Capacity(), 16);
    b.AssignBorrowed(lent, 4);
    EXPECT_EQ(b.Capacity(), 4);
    // A capacity below the length is raised to it, so the terminator check stays inside.
    b.AssignBorrowed(lent, 4, 2);
    EXPECT_EQ(b.Capacity(), 4);
    // With length and capacity both 4, the byte at index 4 is outside the declared range and is
    // '4' anyway. CStr() therefore copies the four bytes to an owned block and ends them there,
    // which the next two checks confirm.
    EXPECT_STREQ(b.CStr(), "0123");
    EXPECT_TRUE(b.IsOwned());
    EXPECT_STREQ(lent, "0123456789");
}

// Every growing or editing write on a borrowed buffer must leave the lender's memory alone,
// even when the lender declared plenty of room.
TEST(GBufferTest, WritesNeverReachLentMemory) {
    struct Case {
        const char* name;
        void (*write)(GBuffer&);
        const char* expected;
    };
    // The lambdas capture nothing, so they convert to plain function pointers. AppendUInt16 gets
    // 0x2121 because both of its bytes are '!', which makes the expected text independent of byte
    // order.
    const Case cases[] = {
        {"AppendByte", [](GBuffer& b) { b.AppendByte('!'); }, "abc!"},
        {"AppendUInt16", [](GBuffer& b) { b.AppendUInt16(0x2121); }, "abc!!"},
        {"Append", [](GBuffer& b) { b.Append("!", 1); }, "abc!"},
        {"Reserve", [](GBuffer& b) { b.Reserve(10); }, "abc"},
        {"SetLength", [](GBuffer& b) { b.SetLength(2); }, "ab"},
        {"ReplaceBytes", [](GBuffer& b) { b.ReplaceBytes(1, 1, "B", 1); }, "aBc"},
        {"Remove", [](GBuffer& b) { b.Remove(0, 1); }, "bc"},
        {"ReplaceByte", [](GBuffer& b) { b.ReplaceByte(0, 'b', 'B'); }, "aBc"},
        {"ReplaceAll", [](GBuffer& b) { b.ReplaceAll(0, GBuffer("b"), GBuffer("B")); }, "aBc"},
        {"ReplaceAll longer", [](GBuffer& b) { b.ReplaceAll(0, GBuffer("b"), GBuffer("BB")); },
         "aBBc"},
        {"WritableCStr", [](GBuffer& b) { b.WritableCStr()[0] = 'A'; }, "Abc"},
        {"CStr", [](GBuffer& b) { b.CStr(); }, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char lent[32];
        // The filler makes a stray write visible anywhere in the 32 bytes, and it puts a nonzero
        // byte right after "abc", so CStr() finds no terminator there and has to copy.
        std::memset(lent, 'z', sizeof lent);
        std::memcpy(lent, "abc", 3);
        GBuffer b;
        // Declares the whole array as capacity, so an append that looked only at the available
        // room would write into the lender's bytes.
        b.AssignBorrowed(lent, 3, sizeof lent);
        c.write(b);
        EXPECT_EQ(BufferStr(b), c.expected);
        EXPECT_EQ(std::string(lent, sizeof lent), "abc" + std::string(29, 'z'));
        if (std::strcmp(c.name, "CStr") != 0) {
            EXPECT_TRUE(b.IsOwned());
        }
        // Holds for the CStr row as well, which is left out of the ownership check above.
        EXPECT_NE(b.Data(), lent);
    }
}

TEST(GBufferTest, GrowthIsByAThirdAtLeastEight) {
    GBuffer b;
    b.AppendByte('a');
    EXPECT_EQ(b.Capacity(), 8 - 2);
    // Five more bytes bring the length to 6 and fill the block exactly, so the capacity must not
    // have moved yet.
    for (int i = 1; i < 6; ++i)
        b.AppendByte('a');
    EXPECT_EQ(b.Capacity(), 6);
    b.AppendByte('a'); // the seventh byte: Reserve(7 + 7 / 3)
    EXPECT_EQ(b.Capacity(), 9);

    GBuffer u;
    u.AppendUInt16(0x1234);
    EXPECT_EQ(u.Capacity(), 6);
    uint16_t unit;
    // Copies the bytes out rather than casting the pointer, which avoids alignment trouble, and
    // shows that the unit is stored in the machine's own byte order.
    std::memcpy(&unit, u.Data(), 2);
    EXPECT_EQ(unit, 0x1234);

    GBuffer a;
    // Ten bytes plus the two uncounted ones make 12, which is rounded up to 16, and 16 - 2 leaves
    // a capacity of 14.
    a.Append("0123456789", 10); // need 12, grown 16
    EXPECT_EQ(a.Capacity(), 14);
    const char* block = a.Data();
    // 10 + 4 is exactly 14, the largest append that still keeps the block.
    a.Append("abcd", 4); // fits in place
    EXPECT_EQ(a.Data(), block);
    EXPECT_EQ(BufferStr(a), "0123456789abcd");
}

TEST(GBufferTest, AppendOfItselfSurvivesRegrowth) {
    GBuffer b("abcdef");
    // The capacity is exactly 6, so this append must move to a new block while its source still
    // points into the old one. The old bytes have to stay readable until they are copied.
    b.Append(b.Data(), b.Length());
    EXPECT_EQ(BufferStr(b), "abcdefabcdef");
    b += b;
    EXPECT_EQ(BufferStr(b), "abcdefabcdefabcdefabcdef");
    b += "!";
    EXPECT_EQ(b.Length(), 25);
    EXPECT_EQ(BufferStr(GBuffer("ab") + Literal("cd")), "abcd");
}

TEST(GBufferTest, OversizedRequestsThrowAndChangeNothing) {
    struct Case {
        const char* name;
        void (*op)(GBuffer&);
    };
    // The sizes sit near the top of the int32_t range. Appending INT32_MAX - 2 bytes to 3 gives
    // one more than INT32_MAX, so the sum itself would overflow. ReplaceBytes reaches exactly
    // INT32_MAX, which is representable but still refused. Several rows pass a one-byte source
    // with a huge count, so the size must be rejected before any source byte is read.
    const Case cases[] = {
        {"Reserve(-1)", [](GBuffer& b) { b.Reserve(-1); }},
        {"Reserve(INT32_MAX)", [](GBuffer& b) { b.Reserve(INT32_MAX); }},
        {"Reserve(INT32_MAX - 1)", [](GBuffer& b) { b.Reserve(INT32_MAX - 1); }},
        {"SetLength(-5)", [](GBuffer& b) { b.SetLength(-5); }},
        {"Append past the range", [](GBuffer& b) { b.Append("x", INT32_MAX - 2); }},
        {"ReplaceBytes past the range",
         [](GBuffer& b) { b.ReplaceBytes(0, 0, "x", INT32_MAX - 3); }},
        {"Assign past the range", [](GBuffer& b) { b.Assign("x", INT32_MAX); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer b("abc");
        const char* data = b.Data();
        try {
            c.op(b);
            ADD_FAILURE() << "no exception";
        } catch (const GSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), GException::kBufferTooLong);
        }
        // A refused request leaves the same block, bytes and capacity, so the caller can go on
        // using the buffer after the exception.
        EXPECT_EQ(b.Data(), data);
        EXPECT_EQ(BufferStr(b), "abc");
        EXPECT_EQ(b.Capacity(), 3);
    }
}

TEST(GBufferTest, EditingOperations) {
    struct Case {
        const char* name;
        const char* initial;
        bool (*op)(GBuffer&);
        const char* expected;
        bool result;
    };
    // Operations tested only for their effect use the comma operator to return true and fit the
    // common signature. Replace(0, 1, b) puts all of "abcdef" in place of its own 'a', giving
    // "abcdefbcdef". Turning "q" into "qq" shows that replaced text is not searched again, or it
    // would never end. ReplaceByte reports whether the byte was found, not whether anything
    // changed, so '.' for '.' returns true.
    const Case cases[] = {
        {"replace with longer", "abcdef",
         [](GBuffer& b) { return b.ReplaceBytes(1, 2, "XYZW", 4), true; }, "aXYZWdef", true},
        {"replace with shorter", "abcdef",
         [](GBuffer& b) { return b.ReplaceBytes(1, 3, "X", 1), true; }, "aXef", true},
        {"insert at end", "abc", [](GBuffer& b) { return b.ReplaceBytes(3, 0, "de", 2), true; },
         "abcde", true},
        {"remove all", "abc", [](GBuffer& b) { return b.Remove(0, 3), true; }, "", true},
        {"replace with own bytes", "abcdef", [](GBuffer& b) { return b.Replace(0, 1, b), true; },
         "abcdefbcdef", true},
        {"ReplaceAll grows", "qXq",
         [](GBuffer& b) { return b.ReplaceAll(0, GBuffer("q"), GBuffer("qq")); }, "qqXqq", true},
        {"ReplaceAll empty from", "qXq",
         [](GBuffer& b) { return b.ReplaceAll(0, GBuffer(), GBuffer("z")); }, "qXq", false},
        {"ReplaceAll from start", "abab",
         [](GBuffer& b) { return b.ReplaceAll(1, GBuffer("ab"), GBuffer("")); }, "ab", true},
        {"ReplaceAll same length", "aXbXc",
         [](GBuffer& b) { return b.ReplaceAll(0, GBuffer("X"), GBuffer("Y")); }, "aYbYc", true},
        {"ReplaceAll none", "abc",
         [](GBuffer& b) { return b.ReplaceAll(0, GBuffer("z"), GBuffer("y")); }, "abc", false},
        {"ReplaceAll of itself", "abc", [](GBuffer& b) { return b.ReplaceAll(0, b, GBuffer("x")); },
         "x", true},
        {"ReplaceByte", "a.b.c", [](GBuffer& b) { return b.ReplaceByte(2, '.', '/'); }, "a.b/c",
         true},
        {"ReplaceByte same byte", "a.b", [](GBuffer& b) { return b.ReplaceByte(0, '.', '.'); },
         "a.b", true},
        {"ReplaceByte absent", "abc", [](GBuffer& b) { return b.ReplaceByte(0, '.', '.'); }, "abc",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer b(c.initial);
        EXPECT_EQ(c.op(b), c.result);
        EXPECT_EQ(BufferStr(b), c.expected);
        // Reads the result up to its terminator, which catches an edit that changed the length but
        // left old bytes visible after it.
        EXPECT_STREQ(b.CStr(), c.expected);
    }
}

TEST(GBufferTest, ReplaceByteOnLiteralWithSameByteDoesNotWrite) {
    // String literals live in read-only memory: a write would crash.
    GBuffer b = Literal("a.b");
    // The byte is found, so the result is true, yet no copy is made: the buffer still borrows the
    // literal afterwards.
    EXPECT_TRUE(b.ReplaceByte(0, '.', '.'));
    EXPECT_FALSE(b.IsOwned());
}

TEST(GBufferTest, ByteSearches) {
    const GBuffer b("abcabca");
    EXPECT_EQ(b.FindByte('c', 0), 2);
    EXPECT_EQ(b.FindByte('c', 3), 5);
    // The text is 7 bytes long, so a start of 7 is the end position and finds nothing rather than
    // reading past the data.
    EXPECT_EQ(b.FindByte('c', 7), -1);
    EXPECT_EQ(b.FindByte('z', 0), -1);
    EXPECT_EQ(b.FindLastByteUpTo('a', 3), 3);
    EXPECT_EQ(b.FindLastByteUpTo('a', 2), 0);
    // A start beyond the end is pulled back to the last byte, index 6, while a negative one leaves
    // nothing to search.
    EXPECT_EQ(b.FindLastByteUpTo('a', 100), 6);
    EXPECT_EQ(b.FindLastByteUpTo('a', -1), -1);
    EXPECT_EQ(b.FindAnyOf("xc", 2, 0), 2);
    EXPECT_EQ(b.FindAnyOf("xyz", 3, 0), -1);
    EXPECT_EQ(b.FindAnyOf("a", 1, 1), 3);

    const GBuffer spaces("  ab");
    EXPECT_EQ(spaces.FindNotAnyOf(" ", 1, 0), 2);
    EXPECT_EQ(spaces.FindNotAnyOf(" ab", 3, 0), -1);
    // No byte belongs to an empty set, so the start position itself is the answer, unless it is
    // already the end, as 4 is here.
    EXPECT_EQ(spaces.FindNotAnyOf("", 0, 1), 1);
    EXPECT_EQ(spaces.FindNotAnyOf("", 0, 4), -1);
    // Bytes with the top bit set are members like any other.
    const GBuffer high("\x80\xff!");
    // Where char is signed, these bytes are negative and would index before the start of a lookup
    // table unless converted to unsigned first.
    EXPECT_EQ(high.FindNotAnyOf("\xff\x80", 2, 0), 2);
    EXPECT_EQ(high.FindAnyOf("\xff", 1, 0), 1);
}

TEST(GBufferTest, FindNeedles) {
    struct Case {
        const char* hay;
        const char* needle;
        int32_t start;
        int32_t expected;
    };
    // An empty needle is found at 0 whatever the start, even in an empty text. Finding "ab" in
    // "aab" needs the search to retry at index 1 after a partial match at 0. From 5 in "abcabc"
    // one byte is left, too few for "bc".
    const Case cases[] = {
        {"abcabc", "", 5, 0},         {"", "", 0, 0},         {"", "a", 0, -1},
        {"abcabc", "bc", 0, 1},       {"abcabc", "bc", 2, 4}, {"abcabc", "bc", 5, -1},
        {"abcabc", "abcabcd", 0, -1}, {"aab", "ab", 0, 1},    {"abc", "abc", 0, 0},
        {"abc", "c", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hay) + " / " + c.needle);
        EXPECT_EQ(BufferOwned(c.hay).Find(BufferOwned(c.needle), c.start), c.expected);
    }
}

TEST(GBufferTest, UnitSearchesUsePositionsInUnits) {
    GBuffer text;
    // 0x4100 holds the same two bytes as 0x41 in the other order, so a search that compared single
    // bytes would wrongly stop at unit 1.
    const uint16_t units[] = {0x41, 0x4100, 0x42, 0x41, 0x43};
    for (uint16_t u : units)
        text.AppendUInt16(u);
    EXPECT_EQ(text.FindUnit16(0x41, 0), 0);
    EXPECT_EQ(text.FindUnit16(0x41, 1), 3);
    EXPECT_EQ(text.FindUnit16(0x44, 0), -1);
    EXPECT_EQ(text.FindLastUnit16UpTo(0x41, 2), 0);
    // Unit 10 is past the last one, 4, so the search starts from there and meets 0x41 at unit 3.
    EXPECT_EQ(text.FindLastUnit16UpTo(0x41, 10), 3);
    const uint16_t set[] = {0x42, 0x43};
    EXPECT_EQ(text.FindAnyOfUnits(set, 2, 0), 2);
    const uint16_t letterA[] = {0x41, 0x4100};
    EXPECT_EQ(text.FindNotAnyOfUnits(letterA, 2, 0), 2);
    EXPECT_EQ(text.FindNotAnyOfUnits(letterA, 0, 4), 4);

    // As units the needle {0x42, 0x41} sits at unit 2; as bytes it is also found at odd offsets.
    GBuffer needle;
    needle.AppendUInt16(0x42);
    needle.AppendUInt16(0x41);
    EXPECT_EQ(text.Find(needle, 0, true), 2);
    // Bytes "ab" sit only at odd offsets: found as bytes, never as a unit.
    const GBuffer odd("xababy");
    EXPECT_EQ(odd.Find(GBuffer("ab"), 0, false), 1);
    EXPECT_EQ(odd.Find(GBuffer("ab"), 0, true), -1);
    // "ba" starts at byte 2, which is unit 1, so a unit search returns the byte offset divided by
    // two.
    EXPECT_EQ(odd.Find(GBuffer("ba"), 0, true), 1);
}

TEST(GBufferTest, OrderingIsUnsignedBytewise) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // A text that is a prefix of another sorts before it. The last row puts 0x80 above 0x7F, which
    // fails if bytes are compared as signed char, where 0x80 is -128.
    const Case cases[] = {{"ab", "abc", -1}, {"abc", "abd", -1}, {"b", "abc", 1},
                          {"abc", "abc", 0}, {"", "a", -1},      {"\x80", "\x7f", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        // One side is owned and the other borrowed, so a comparison that depended on the storage
        // would show up here.
        const GBuffer a = BufferOwned(c.a);
        const GBuffer b = Literal(c.b);
        EXPECT_EQ(a < b, c.order < 0);
        EXPECT_EQ(a <= b, c.order <= 0);
        EXPECT_EQ(a > b, c.order > 0);
        EXPECT_EQ(a == b, c.order == 0);
        EXPECT_EQ(a != b, c.order != 0);
    }
}

TEST(GBufferTest, HashIgnoresOwnership) {
    EXPECT_EQ(GBuffer().Hash(), 0u);
    const GBuffer owned("hello");
    EXPECT_EQ(owned.Hash(), Literal("hello").Hash());
    // Ties Hash() to GMurmurHash2 over the bytes with a last argument of 0, so anything hashing
    // raw bytes that way gets the same number as a buffer.
    EXPECT_EQ(owned.Hash(), GMurmurHash2("hello", 5, 0));
}

TEST(GBufferTest, TerminatedViews) {
    static const char text[] = "abcdef";
    GBuffer lent;
    lent.AssignBorrowed(text, 3, 6); // the byte after the data is 'd', not zero
    const char* view = lent.CStr();
    EXPECT_STREQ(view, "abc");
    EXPECT_NE(view, text);
    EXPECT_TRUE(lent.IsOwned());
    // Two zero bytes follow the data, at indexes 3 and 4.
    EXPECT_EQ(view[4], 0);

    GBuffer exact;
    // The array does have a zero at index 6, but the declared capacity ends before it. CStr() may
    // not rely on a byte it was not told about, so it copies.
    exact.AssignBorrowed(text, 6); // no room for a terminator
    EXPECT_STREQ(exact.CStr(), "abcdef");
    EXPECT_TRUE(exact.IsOwned());

    GBuffer owned("abcdef");
    // Shortening leaves the old block in place, so the terminator must now come right after "ab".
    owned.SetLength(2);
    EXPECT_STREQ(owned.CStr(), "ab");
    char* writable = owned.WritableCStr();
    EXPECT_EQ(writable, owned.Data());
    EXPECT_STREQ(GBuffer().CStr(), "");
}

TEST(GBufferTest, Slices) {
    struct Case {
        int32_t pos;
        int32_t n;
        const char* expected;
    };
    // A count of -1 means up to the end, while other negative counts give nothing. Counts that run
    // too far are cut at the end, and a position before the start or past the end gives an empty
    // result.
    const Case cases[] = {{2, -1, "cdef"}, {2, 100, "cdef"}, {7, 1, ""}, {2, -5, ""},
                          {0, 0, ""},      {5, 1, "f"},      {6, 1, ""}, {-1, 2, ""}};
    const GBuffer b = Literal("abcdef");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pos) + "," + std::to_string(c.n));
        const GBuffer mid = b.Mid(c.pos, c.n);
        EXPECT_EQ(BufferStr(mid), c.expected);
        if (!mid.IsEmpty()) {
            EXPECT_TRUE(mid.IsOwned());
            EXPECT_EQ(mid.Capacity(), mid.Length());
        }
        GBuffer into("previous");
        b.MidInto(c.pos, c.n, into);
        EXPECT_EQ(BufferStr(into), c.expected);
    }
    GBuffer self("abcdef");
    // Source and target are the same object, so the slice must be taken before the target's old
    // contents are dropped.
    self.MidInto(1, 3, self);
    EXPECT_EQ(BufferStr(self), "bcd");
}

} // namespace

#include "core/text/GShortString.h"

namespace {

TEST(GBufferTest, ShortStringsAndStdStringsCarryTheirBytes) {
    GBuffer text;
    text.AssignLiteral("ab");
    // A short string built from 0x1234 adds its high byte first, then the low one. The default one
    // below adds nothing, so the length is 2 + 2 = 4.
    text += GShortString(0x1234);
    text += GShortString();
    ASSERT_EQ(text.Length(), 4);
    EXPECT_EQ(GBuffer::ToStdString(text), std::string("ab\x12\x34", 4));
    EXPECT_EQ(GBuffer::ToStdString(GBuffer()), std::string());
}

} // namespace
