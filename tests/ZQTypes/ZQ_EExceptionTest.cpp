// ZQ_EException: origin, report, packing, equality, and the catalogue of its classes.

#include "ZQPackingRecorder.h"

#include "ZQTypes/zq_exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the exception classes against their catalogue, a macro list that is expanded here into a
// table of names and bases, into one catching function per class and into a table of those
// functions. Tests create each class by name through the class registry, work out its chain of
// bases from the first table, and compare that chain with the run-time kinds, the C++ handlers
// that receive it and the sections it packs. The remaining tests fix the exact packing, origin,
// report and equality of single objects. SetOrigin reads errno and Print follows a shared
// indentation, so tests that depend on either set it first and put it back.
struct ZQEExceptionTestClass {
    const char* name;
    const char* base;
};

// Turns each catalogue entry into two string literals, so the entry for ZQ_ESocketTimeOutException
// becomes that name beside "ZQ_ECouldNotReadFromSocket".
#define ZQ_EEXCEPTION_TEST_ROW(C, B) {#C, #B},
const ZQEExceptionTestClass kZQEExceptionTestClasses[] = {
    ZQ_EXCEPTION_CLASSES(ZQ_EEXCEPTION_TEST_ROW)};
#undef ZQ_EEXCEPTION_TEST_ROW

// The chain of a class up to ZQ_EException, the class first.
std::vector<std::string> ZQEExceptionTestChain(const std::string& name) {
    std::map<std::string, std::string> base;
    for (const auto& c : kZQEExceptionTestClasses) {
        base[c.name] = c.base;
    }
    std::vector<std::string> chain{name};
    // The walk ends at the root's name and nowhere else, so each base must itself be a row or be
    // ZQ_EException. An unknown name makes at() throw std::out_of_range, and a cycle among the
    // bases would never end.
    while (chain.back() != "ZQ_EException") {
        chain.push_back(base.at(chain.back()));
    }
    return chain;
}

// Goes through the registry because the tests know the class just as a string. The result is null
// for a name that is not registered; otherwise the caller owns the object and deletes it.
ZQ_EException* ZQEExceptionTestMake(const char* name) {
    ZQ_TClassInfo* record = ZQ_ClassRegistry::FindClass(name);
    if (record == nullptr) {
        return nullptr;
    }
    ZQ_TObject* object = record->CreateInstance();
    return static_cast<ZQ_EException*>(ZQ_TObject::CastTo(object, "ZQ_EException"));
}

// One catcher per class: raises the held exception through Throw and tells whether a handler of
// that class receives it.
#define ZQ_EEXCEPTION_TEST_CATCHER(C, B)                                                           \
    bool ZQEExceptionTestCatches_##C(const ZQ_EException& held) {                                 \
        try {                                                                                      \
            held.Throw();                                                                          \
        } catch (const C&) {                                                                       \
            return true;                                                                           \
        } catch (const ZQ_EException&) {                                                           \
        }                                                                                          \
        return false;                                                                              \
    }
// A handler's type is fixed at compile time, so each class needs a function of its own. The
// handler for the class stands before the one for ZQ_EException, which would otherwise take
// everything; that second one swallows a miss so that the function can return false.
ZQ_EXCEPTION_CLASSES(ZQ_EEXCEPTION_TEST_CATCHER)
#undef ZQ_EEXCEPTION_TEST_CATCHER

struct ZQEExceptionTestCatcher {
    const char* name;
    // Takes the exception by its root type, so the catcher knows nothing of the actual class
    // except what Throw raises.
    bool (*catches)(const ZQ_EException&);
};

// Pairs a name with the function pasted together from it, so the catchers have to be defined above
// this table.
#define ZQ_EEXCEPTION_TEST_CATCHER_ROW(C, B) {#C, &ZQEExceptionTestCatches_##C},
const ZQEExceptionTestCatcher kZQEExceptionTestCatchers[] = {
    ZQ_EXCEPTION_CLASSES(ZQ_EEXCEPTION_TEST_CATCHER_ROW)};
#undef ZQ_EEXCEPTION_TEST_CATCHER_ROW

// Print uses the calling thread's current indentation, so the same exception gives a different
// text between Indent and Unindent.
std::string ZQEExceptionTestReport(const ZQ_EException& e) {
    std::ostringstream out;
    e.Print(out);
    return out.str();
}

} // namespace

TEST(ZQ_EExceptionTest, TheCatalogueHasItsClassesWithTheirBases) {
    // This total and the 27 direct children below are fixed by hand: adding a class to the
    // catalogue means raising the first, and the second too if its base is ZQ_EException.
    EXPECT_EQ(sizeof(kZQEExceptionTestClasses) / sizeof(kZQEExceptionTestClasses[0]), 126U);
    int direct = 0;
    for (const auto& c : kZQEExceptionTestClasses) {
        SCOPED_TRACE(c.name);
        ZQ_EException* e = ZQEExceptionTestMake(c.name);
        ASSERT_NE(e, nullptr);
        ZQ_TClassInfo* record = ZQ_ClassRegistry::FindClass(c.name);
        // The base written in the catalogue and the one in the run-time record are separate
        // statements of the hierarchy; a class moved in one of them alone fails here.
        EXPECT_STREQ(record->baseClass->name, c.base);
        EXPECT_EQ(record->interfaceCount, 0U);
        // Equal sizes mean that no class in the catalogue enlarges the root with fields of its
        // own.
        EXPECT_EQ(record->instanceSize, ZQ_EException::StaticClassInfo()->instanceSize);
        EXPECT_STREQ(e->GetClassName(), c.name);
        EXPECT_TRUE(e->GetMessage().IsEmpty());
        // Implements answers false although the cast on the next line succeeds, which goes with
        // the interface count of 0 in the class's own record. Both answers are fixed here.
        EXPECT_FALSE(e->Implements("ZQ_IThrowable"));
        EXPECT_NE(e->CastTo("ZQ_IThrowable"), nullptr);
        direct += std::strcmp(c.base, "ZQ_EException") == 0 ? 1 : 0;
        delete e;
    }
    EXPECT_EQ(direct, 27);
    EXPECT_NE(ZQ_ClassRegistry::FindClass("ZQ_ESocketTimeOutException"), nullptr);
    EXPECT_NE(ZQ_ClassRegistry::FindClass("ZQ_EURLIsNoRelative"), nullptr);
    EXPECT_EQ(ZQEExceptionTestChain("ZQ_ESocketTimeOutException"),
              (std::vector<std::string>{"ZQ_ESocketTimeOutException", "ZQ_ECouldNotReadFromSocket",
                                        "ZQ_ESocketException", "ZQ_EException"}));
}

TEST(ZQ_EExceptionTest, CatchMatrixOverEveryClass) {
    // Each class, raised through Throw while held as ZQ_EException, is caught by its own class
    // and every class of its chain (checked by name on the caught object), and by the
    // interfaces; a class of another family never matches it.
    std::set<std::string> families;
    // A family is a class directly below the root. The set is gathered first because each class is
    // later compared with all the families.
    for (const auto& c : kZQEExceptionTestClasses) {
        if (std::strcmp(c.base, "ZQ_EException") == 0) {
            families.insert(c.name);
        }
    }
    for (const auto& c : kZQEExceptionTestClasses) {
        SCOPED_TRACE(c.name);
        ZQ_EException* held = ZQEExceptionTestMake(c.name);
        ASSERT_NE(held, nullptr);
        const std::vector<std::string> chain = ZQEExceptionTestChain(c.name);
        try {
            held->Throw();
        } catch (const ZQ_EException& caught) {
            EXPECT_STREQ(caught.GetClassName(), c.name);
            for (const std::string& ancestor : chain) {
                EXPECT_TRUE(caught.IsKindOf(ancestor.c_str())) << ancestor;
            }
            for (const std::string& family : families) {
                // The chain ends in the root, so the last but one entry is the class's own family.
                // For ZQ_ESocketTimeOutException the chain has four names and index 2 is
                // ZQ_ESocketException; for a family itself the chain has two and index 0 is the
                // class. The chain must therefore hold at least two names.
                if (family != chain[chain.size() - 2]) {
                    EXPECT_FALSE(caught.IsKindOf(family.c_str())) << family;
                }
            }
        }
        // The object is raised a second time because a try block runs one handler at most, and the
        // interface needs a handler of its own.
        try {
            held->Throw();
        } catch (const ZQ_IThrowable& caught) {
            EXPECT_STREQ(caught.GetClassName(), c.name);
        }
        // What the handlers received was an exception object separate from this one, so the held
        // object is still there to be deleted.
        delete held;
    }
}

TEST(ZQ_EExceptionTest, HandlerMatrixOverEveryPairOfClasses) {
    // Held only as ZQ_EException, each class is received by the handler of every class of its
    // chain and by no other.
    for (const auto& held : kZQEExceptionTestClasses) {
        // One object serves all the handlers of the inner loop, since Throw can be called on it
        // repeatedly.
        ZQ_EException* e = ZQEExceptionTestMake(held.name);
        ASSERT_NE(e, nullptr) << held.name;
        const std::vector<std::string> chain = ZQEExceptionTestChain(held.name);
        for (const auto& handler : kZQEExceptionTestCatchers) {
            // The comparison is by content, a std::string against a C string. A ZQ_EZipIOError,
            // for example, must be received by the handlers for ZQ_EZipStreamException and
            // ZQ_EStreamException and refused by the one for ZQ_ESocketException.
            const bool inChain =
                std::find(chain.begin(), chain.end(), handler.name) != chain.end();
            EXPECT_EQ(handler.catches(*e), inChain) << held.name << " by " << handler.name;
        }
        delete e;
    }
}

TEST(ZQ_EExceptionTest, HandlersSelectByTheLanguagesTypes) {
    const auto raise = [](const char* name) {
        ZQ_EException* e = ZQEExceptionTestMake(name);
        try {
            e->Throw();
        } catch (...) {
            // The exception in flight has its own storage, so the held object can be deleted here
            // without harming it. The bare throw then passes on the same exception with its actual
            // class, which a throw of a caught base reference would cut down.
            delete e;
            throw;
        }
    };
    EXPECT_THROW(raise("ZQ_ESocketTimeOutException"), ZQ_ECouldNotReadFromSocket);
    EXPECT_THROW(raise("ZQ_ESocketTimeOutException"), ZQ_ESocketException);
    EXPECT_THROW(raise("ZQ_ESocketTimeOutException"), ZQ_IThrowable);
    // A handler for a base matches only if that base is accessible and unambiguous, so this also
    // fails if a class comes to inherit ZQ_TObject twice.
    EXPECT_THROW(raise("ZQ_ESocketTimeOutException"), ZQ_TObject);
    EXPECT_THROW(raise("ZQ_EZipIOError"), ZQ_EZipStreamException);
    EXPECT_THROW(raise("ZQ_EZipIOError"), ZQ_EStreamException);
    EXPECT_THROW(raise("ZQ_ESSLHandshakeException"), ZQ_ESocketException);
    bool wrongFamily = false;
    // Handlers are tried in the order written, so the general one has to come last for the two
    // wrong families to get their chance.
    try {
        raise("ZQ_ESocketTimeOutException");
    } catch (const ZQ_ESSLSocketException&) {
        wrongFamily = true;
    } catch (const ZQ_EStreamException&) {
        wrongFamily = true;
    } catch (const ZQ_EException&) {
    }
    EXPECT_FALSE(wrongFamily);
}

TEST(ZQ_EExceptionTest, EveryClassPacksItsBaseSections) {
    for (const auto& c : kZQEExceptionTestClasses) {
        SCOPED_TRACE(c.name);
        ZQ_EException* e = ZQEExceptionTestMake(c.name);
        ZQPackingRecorder packer;
        e->Pack(packer);
        const std::vector<std::string> chain = ZQEExceptionTestChain(c.name);
        std::vector<std::string> expected;
        // Starts at 1 because a direct call of Pack writes no section for the object's own class,
        // just those of its bases, the nearest first.
        for (size_t i = 1; i < chain.size(); ++i) {
            expected.push_back("begin " + chain[i]);
        }
        const size_t opened = expected.size();
        // Keeps the indices below in range from both ends and leaves at least one line for the
        // root's own fields.
        ASSERT_GT(packer.lines.size(), 2 * opened);
        for (size_t i = 0; i < opened; ++i) {
            EXPECT_EQ(packer.lines[i], expected[i]);
            // Sections nest, so the last line closes the one opened first. For
            // ZQ_ESocketTimeOutException the recording opens ZQ_ECouldNotReadFromSocket,
            // ZQ_ESocketException and ZQ_EException, and closes them in reverse.
            EXPECT_EQ(packer.lines[packer.lines.size() - 1 - i], "end " + chain[1 + i]);
        }
        EXPECT_EQ(packer.lines[opened], "object ZQ_TList");
        delete e;
    }
}

TEST(ZQ_EExceptionTest, RootPackingAndItsReadBack) {
    ZQ_EException root(ZQ_TString("message"), ZQ_TAny(ZQ_TInt32(5)));
    root.SetOrigin(12, "zq_here");
    ZQPackingRecorder packer;
    root.Pack(packer);
    // The order is stack, message, detail, and the root has no base section to open. A string is
    // its length followed by its 16-bit units in hexadecimal: "zq_here" gives 7 and starts with
    // 007a for z. The list holds one entry, whose first string is empty since SetOrigin was given
    // just a line and a file.
    const std::vector<std::string> expected = {
        "object ZQ_TList", "u32 1", "object ZQ_TAny", "u8 18", "object ZQ_TStackEntry",
        "object ZQ_TString", "u32 0", "bytes", "end object",
        "object ZQ_TString", "u32 7", "bytes 007a 0071 005f 0068 0065 0072 0065", "end object",
        "u32 12", "end object", "end object", "end object",
        "object ZQ_TString", "u32 7", "bytes 006d 0065 0073 0073 0061 0067 0065", "end object",
        "object ZQ_TAny", "u8 4", "i32 5", "end object"};
    EXPECT_EQ(packer.lines, expected);
    ZQ_EException back;
    ZQPackingReplayer unpacker(packer.lines);
    back.Unpack(unpacker);
    EXPECT_TRUE(unpacker.AtEnd());
    EXPECT_TRUE(back.IsEqual(&root));
    EXPECT_EQ(back.GetLine(), 12U);
    // IsEqual does not take the detail into account, so the detail needs a check of its own.
    EXPECT_EQ(back.GetDetail(), ZQ_TAny(ZQ_TInt32(5)));
}

TEST(ZQ_EExceptionTest, UnpackingIntoAnotherClassMeetsTheWrongSection) {
    ZQ_EZipIOError zip;
    ZQPackingRecorder packer;
    zip.Pack(packer);
    ZQ_EStreamIOError io;
    ZQPackingReplayer wrong(packer.lines);
    // The recording opens with the section of the zip class's base, while this reader expects that
    // of its own base, so the mismatch is noticed at a section name.
    EXPECT_THROW(io.Unpack(wrong), ZQ_EWrongPackedType);
    ZQ_EZipMemoryError sibling;
    ZQPackingReplayer same(packer.lines);
    // This succeeds although the class differs: the recording names the bases, which the two
    // classes share, and not the class that was packed.
    sibling.Unpack(same);
    EXPECT_TRUE(same.AtEnd());
    // Re-created by its class name, the object is thrown as its own class.
    ZQPackingRecorder objectPacker;
    // Unlike Pack, PackObject also records the class name, which is what lets UnpackNewObject
    // choose the class to create. The caller deletes the result.
    objectPacker.PackObject(ZQ_ESocketTimeOutException());
    ZQPackingReplayer objectReader(objectPacker.lines);
    ZQ_IPackable* made = objectReader.UnpackNewObject();
    auto* exception = static_cast<ZQ_EException*>(made->CastTo("ZQ_EException"));
    ASSERT_NE(exception, nullptr);
    EXPECT_THROW(exception->Throw(), ZQ_ESocketTimeOutException);
    delete made;
}

TEST(ZQ_EExceptionTest, SetOriginFillsAnEmptyMessage) {
    // SetOrigin adds the system's error text when errno is not 0, so a value left by earlier code
    // would change the message expected below.
    errno = 0;
    ZQ_EStreamEndReached plain;
    plain.SetOrigin(10, "a.cpp");
    EXPECT_EQ(plain.GetMessage(), "ZQ_EStreamEndReached");
    errno = ENOENT;
    ZQ_ECouldNotOpenFile withError;
    withError.SetOrigin(11, "b.cpp");
    // Built with strerror itself, so the test does not depend on the platform's wording.
    const std::string expected = std::string("ZQ_ECouldNotOpenFile: ") + std::strerror(ENOENT);
    EXPECT_EQ(withError.GetMessage(), expected.c_str());
    // The error was used up by going into the message; left set, it would turn up again in the
    // next exception without one.
    EXPECT_EQ(errno, 0);
    errno = EACCES;
    ZQ_EException given(ZQ_TString("given"));
    given.SetOrigin(1, "c.cpp");
    given.SetOrigin(2, "d.cpp");
    EXPECT_EQ(given.GetMessage(), "given");
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(given.GetStack().GetCount(), 1U);
    EXPECT_EQ(given.GetLine(), 2U);
    EXPECT_EQ(given.GetFile(), "d.cpp");
    errno = 0;
}

TEST(ZQ_EExceptionTest, ReportForm) {
    errno = 0;
    // Even without an origin the stack has one entry, printed without file and line, and with no
    // detail the part for additional data is left out.
    ZQ_EException fresh;
    EXPECT_EQ(ZQEExceptionTestReport(fresh),
              "Exception of class ZQ_EException\n"
              "raised at line 0 of file \"\"\n"
              "Additional message:\n"
              "  \n"
              "Stack trace:\n"
              "  [1] <unnamed>\n");
    ZQ_EIllegalCast detailed(ZQ_TString("text"), ZQ_TAny(ZQ_TBool(true)));
    detailed.SetOrigin(52, "ZQTypes/Private/Source/zq_tobject");
    // One step moves the lines after the first by two columns. The first line stays at the margin,
    // so a caller can print the report after text already on the line.
    ZQ_IPrintable::Indent();
    const std::string report = ZQEExceptionTestReport(detailed);
    ZQ_IPrintable::Unindent();
    EXPECT_EQ(report, "Exception of class ZQ_EIllegalCast\n"
                      "  raised at line 52 of file \"ZQTypes/Private/Source/zq_tobject\"\n"
                      "  Additional message:\n"
                      "    text\n"
                      "  Additional data:\n"
                      "    TRUE\n"
                      "  Stack trace:\n"
                      "    [1] <unnamed> in ZQTypes/Private/Source/zq_tobject at line 52\n");
    EXPECT_EQ(ZQ_IPrintable::GetIndentation(), 0U);
}

TEST(ZQ_EExceptionTest, EqualityCloneAndStackEntries) {
    ZQ_EStreamEndReached a(ZQ_TString("m"), ZQ_TAny(ZQ_TInt32(1)));
    ZQ_EException b(ZQ_TString("m"), ZQ_TAny(ZQ_TInt32(2)));
    // The two differ in class and in detail, 1 against 2, and still count as equal; the message
    // and, as shown further down, the origin do matter.
    EXPECT_TRUE(a.IsEqual(&b));
    ZQ_EException c(ZQ_TString("other"));
    EXPECT_FALSE(a.IsEqual(&c));
    ZQ_TString text("m");
    EXPECT_FALSE(a.IsEqual(&text));
    ZQ_IPackable* clone = a.Clone();
    EXPECT_STREQ(clone->GetClassName(), "ZQ_EStreamEndReached");
    EXPECT_TRUE(clone->IsEqual(&a));
    EXPECT_THROW(static_cast<ZQ_EException*>(clone->CastTo("ZQ_EException"))->Throw(),
                 ZQ_EStreamEndReached);
    delete clone;
    a.SetOrigin(3, "x");
    EXPECT_FALSE(a.IsEqual(&b));

    ZQ_TStackEntry entry(ZQ_TString("Run"), ZQ_TString("file"), 9);
    std::ostringstream out;
    entry.Print(out);
    EXPECT_EQ(out.str(), "Run in file at line 9");
    // The copy has to be taken before Duplicate, which empties the strings of its source and would
    // leave nothing to compare with.
    ZQ_IPackable* copy = entry.Clone();
    ZQ_IPackable* moved = entry.Duplicate();
    EXPECT_TRUE(moved->IsEqual(copy));
    EXPECT_TRUE(entry.GetFile().IsEmpty());
    // The line number is a plain value and stays behind when the strings move out, so the emptied
    // entry still prints its line.
    EXPECT_EQ(entry.GetLine(), 9U);
    std::ostringstream emptied;
    entry.Print(emptied);
    EXPECT_EQ(emptied.str(), "<unnamed> at line 9");
    delete copy;
    delete moved;
}
