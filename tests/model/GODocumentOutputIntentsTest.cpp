// Output intents of the document and its pages (the object caches, private arrays, signals
// 316 and 320), the document-part tree's removal, PDF/VT detection and managed part metadata
// made suspect by a save, with qpdf reading the saved files.
#include "model/GODocument.h"

#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocumentMessages.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/native/GODPartNode.h"
#include "model/native/GODPartTree.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace godocumentoutputintentstest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

std::string IdentifierOf(GOOutputIntent* intent) {
    // A missing intent gives the text "null" instead of being dereferenced, so a failed look-up
    // shows up as a mismatch.
    if (intent == nullptr)
        return "null";
    GString text;
    intent->GetOutputConditionIdentifier(text);
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Counts 316 of one document and 320 per page.
class RemovalLog : public GReceiver<GODocument*>, public GReceiver<GOPage*> {
public:
    // Both receiver bases have a Connect, so each call names its base. A log hears only what is
    // sent after it is made, so tests create it after their setup.
    RemovalLog() {
        GReceiver<GODocument*>::Connect(kDocumentOutputIntentsRemoved);
        GReceiver<GOPage*>::Connect(kPageOutputIntentsRemoved);
    }
    // The sender is not looked at: a removal in any live document would count.
    void Receive(int32_t, GODocument* const&) override { ++mDocument; }
    // Pages are kept in the order of their signals, so a test can check which page reported and
    // when.
    void Receive(int32_t, GOPage* const& page) override { mPages.push_back(page); }
    int mDocument = 0;
    std::vector<GOPage*> mPages;
};

// Each test starts with a new document of three 100 x 100 pages and no output intents of its own
// making. mRoot is the catalog, through which tests plant entries and read them back without going
// through the model.
class GODocumentOutputIntentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = std::make_unique<GODocument>(true);
        mPdf = mDoc->GetPDFDoc();
        mRoot = mPdf.GetRoot();
        for (int i = 0; i < 3; ++i)
            mDoc->InsertNewPage(i, GRectBase<double>(0, 0, 100, 100));
    }
    void TearDown() override {
        // The catalog handle is let go before the document, and the document before the library
        // shuts down.
        mRoot = GADict();
        mDoc.reset();
        GOLibraryShutdown();
    }

    // The dictionary is indirect, so arrays refer to it and a copied array can share the very same
    // intent.
    GADict Intent(const char* identifier) const {
        const GADict intent(mPdf, GAObjectImp::kCreateIndirect);
        intent.Put("Type", GAName(mPdf, GBuffer("OutputIntent"), GAObjectImp::kCreateDirect));
        intent.Put("S", GAName(mPdf, GBuffer("GTS_PDFX"), GAObjectImp::kCreateDirect));
        intent.Put("OutputConditionIdentifier",
                   GAString(mPdf, GBuffer(identifier), GAObjectImp::kCreateDirect));
        return intent;
    }
    // The flag decides only the array's own kind; its intents are indirect either way. A direct
    // array is edited in place, while an indirect one is copied on the first change.
    GAArray Intents(const std::vector<const char*>& identifiers, bool direct) const {
        const GAArray array(mPdf,
                            direct ? GAObjectImp::kCreateDirect : GAObjectImp::kCreateIndirect);
        for (const char* id : identifiers)
            array.Append(Intent(id));
        return array;
    }
    // The identifiers of the array's intents, "null" for other elements; "none" for no array.
    static std::string Identifiers(const GAObject& array) {
        // The type is checked before the object is wrapped as an array, so a removed entry or a
        // number reads as "none".
        if (array.GetType() != GAObjectImp::kArray)
            return "none";
        std::string out;
        const GAArray a(array);
        for (int32_t i = 0; i < a.GetCount(); ++i) {
            const GAObject element = a.Get(i);
            std::string id = "null";
            // Padding and stray values such as numbers both read as "null", which keeps each word
            // at its element's index.
            if (element.GetType() == GAObjectImp::kDict)
                id = GString::ToStdString(
                    GADict(element).GetString("OutputConditionIdentifier").GetText(),
                    GUtf8EncodingGet());
            out += (out.empty() ? "" : " ") + id;
        }
        return out;
    }

    std::unique_ptr<GODocument> mDoc;
    GADoc mPdf;
    GADict mRoot;
};

// The model keeps one object per intent dictionary, so the list and a look-up by dictionary must
// give the same pointer.
TEST_F(GODocumentOutputIntentsTest, OneObjectPerDictionaryUntilTheCachesAreCleared) {
    mRoot.Put("OutputIntents", Intents({"C0", "C1"}, true));
    // The number is an element but no intent. It still counts, giving 3, and takes a null place in
    // the list so that list indices match array indices.
    GAArray(mRoot.Get("OutputIntents")).Append(GANumber(mPdf, 7, GAObjectImp::kCreateDirect));
    EXPECT_EQ(mDoc->GetOutputIntentCount(), 3u);
    GTable<GOOutputIntent*> intents;
    mDoc->GetOutputIntents(intents);
    ASSERT_EQ(intents.GetCount(), 3);
    EXPECT_EQ(IdentifierOf(intents[0]), "C0");
    EXPECT_EQ(IdentifierOf(intents[1]), "C1");
    EXPECT_EQ(intents[2], nullptr);
    const GAObject first = mRoot.GetArray("OutputIntents").Get(0);
    EXPECT_EQ(mDoc->GetOutputIntent(first), intents[0]);
    // After the clearing, the pointers in the list are not used again. The new object is compared
    // by its dictionary, because an address could be reused and would prove nothing.
    mDoc->ClearCaches(false);
    GOOutputIntent* again = mDoc->GetOutputIntent(first);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetDict(), first);
    // An entry that is no array counts as having no intents: the count is 0 and the list stays
    // empty.
    mRoot.Put("OutputIntents", GANumber(mPdf, 1, GAObjectImp::kCreateDirect));
    EXPECT_EQ(mDoc->GetOutputIntentCount(), 0u);
    GTable<GOOutputIntent*> none;
    mDoc->GetOutputIntents(none);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(GODocumentOutputIntentsTest, ChangesGoToAPrivateDirectArray) {
    struct Case {
        const char* what;
        int before; // 0 none, 1 direct array, 2 indirect array, 3 a number
    };
    const Case cases[] = {{"none", 0}, {"direct", 1}, {"indirect", 2}, {"no array", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GAObject old;
        // In the "none" case this stays a null object and is never put into the catalog.
        if (c.before == 1 || c.before == 2)
            old = Intents({"C0"}, c.before == 1);
        else if (c.before == 3)
            old = GANumber(mPdf, 1, GAObjectImp::kCreateDirect);
        // All cases share one document, so each sets its own starting entry over what the case
        // before it left behind.
        if (c.before == 0)
            mRoot.Remove("OutputIntents");
        else
            mRoot.Put("OutputIntents", old);
        GOOutputIntent* made = mDoc->CreateOutputIntent();
        ASSERT_NE(made, nullptr);
        EXPECT_FALSE(made->GetDict().IsDirect());
        EXPECT_TRUE(made->GetDict().GetName("Type").EqualsChars("OutputIntent"));
        const GAObject now = mRoot.Get("OutputIntents");
        EXPECT_TRUE(now.IsDirect());
        // A new intent goes to the end: with C0 there it becomes element 1 of 2. Without an array,
        // or with a number in its place, it is element 0 of a fresh array.
        const bool hadOne = c.before == 1 || c.before == 2;
        EXPECT_EQ(GAArray(now).GetCount(), hadOne ? 2 : 1);
        EXPECT_EQ(GAArray(now).Get(hadOne ? 1 : 0), made->GetDict());
        EXPECT_EQ(mDoc->GetOutputIntent(made->GetDict()), made);
        // The indirect array, which others may refer to, keeps its single element. The catalog's
        // copy shares the C0 dictionary rather than duplicating it.
        if (c.before == 2) {
            EXPECT_EQ(GAArray(old).GetCount(), 1);
            EXPECT_EQ(GAArray(now).Get(0), GAArray(old).Get(0));
        }
        // A direct array has no other owner, so it must still be the same object after the change.
        if (c.before == 1) {
            EXPECT_EQ(now, old);
        }
    }
}

TEST_F(GODocumentOutputIntentsTest, SetReplacesAndPadsAndRemovalsSignal) {
    // The array is indirect, so the first change gives the catalog a copy and this handle keeps
    // showing the untouched original.
    const GAArray array = Intents({"C0", "C1"}, false);
    mRoot.Put("OutputIntents", array);
    // Asking for C0 first means a model object for it exists when element 0 is replaced. That
    // pointer must not be used after the replacement.
    GOOutputIntent* c0 = mDoc->GetOutputIntent(array.Get(0));
    ASSERT_NE(c0, nullptr);
    RemovalLog log;
    // C0 C1 becomes N0 C1. Setting index 4 of a two-element array then fills 2 and 3 with nulls,
    // and the add lands at index 5.
    mDoc->SetOutputIntent(0, new GOOutputIntent(Intent("N0")));
    mDoc->SetOutputIntent(4, new GOOutputIntent(Intent("N4")));
    mDoc->AddOutputIntent(new GOOutputIntent(Intent("N5")));
    EXPECT_EQ(Identifiers(mRoot.Get("OutputIntents")), "N0 C1 null null N4 N5");
    EXPECT_EQ(Identifiers(array), "C0 C1");
    // Replacing an intent is not a removal, so nothing has been signalled yet.
    EXPECT_EQ(log.mDocument, 0);
    // The old object of element 0 is gone: asking again makes a new one.
    GOOutputIntent* c0again = mDoc->GetOutputIntent(array.Get(0));
    ASSERT_NE(c0again, nullptr);
    EXPECT_EQ(IdentifierOf(c0again), "C0");
    // An intent the document handed out can be put again.
    GOOutputIntent* n4 = mDoc->GetOutputIntent(GAArray(mRoot.Get("OutputIntents")).Get(4));
    // The same intent now stands at 1 and 4. Replacing C1 must leave the object of N4 alive and
    // still the one found for its dictionary.
    mDoc->SetOutputIntent(1, n4);
    EXPECT_EQ(Identifiers(mRoot.Get("OutputIntents")), "N0 N4 null null N4 N5");
    EXPECT_EQ(mDoc->GetOutputIntent(n4->GetDict()), n4);

    // With six elements, index 6 is the first past the end: nothing changes and nothing is
    // signalled.
    mDoc->RemoveOutputIntent(6);
    EXPECT_EQ(log.mDocument, 0);
    // Element 2 is only a null filler, yet taking it out is a removal like any other and signals.
    mDoc->RemoveOutputIntent(2);
    EXPECT_EQ(log.mDocument, 1);
    EXPECT_EQ(Identifiers(mRoot.Get("OutputIntents")), "N0 N4 null N4 N5");
    // Five elements go with a single signal. The answer tells whether there was anything to
    // remove, so the second call gives false and stays silent.
    EXPECT_TRUE(mDoc->RemoveAllOutputIntents());
    EXPECT_EQ(log.mDocument, 2);
    EXPECT_FALSE(mDoc->RemoveAllOutputIntents());
    EXPECT_EQ(log.mDocument, 2);
    mDoc->RemoveOutputIntent(0);
    EXPECT_EQ(log.mDocument, 2);
}

TEST_F(GODocumentOutputIntentsTest, PageIntentsOfASharedArray) {
    // The pages are held through the whole test, so the pointers in the log can be compared at its
    // end.
    const GSharedObject<GOPage> first = mDoc->GetPage(0);
    const GSharedObject<GOPage> second = mDoc->GetPage(1);
    // Two pages refer to one indirect array. A change made through one page must not reach the
    // other.
    const GAArray shared = Intents({"P0", "P1"}, false);
    first->GetPageDict().Put("OutputIntents", shared);
    second->GetPageDict().Put("OutputIntents", shared);
    EXPECT_EQ(second->GetOutputIntentCount(), 2u);
    GTable<GOOutputIntent*> intents;
    second->GetOutputIntents(intents);
    ASSERT_EQ(intents.GetCount(), 2);
    EXPECT_EQ(IdentifierOf(intents[1]), "P1");
    EXPECT_EQ(second->GetOutputIntent(shared.Get(1)), intents[1]);
    EXPECT_EQ(second->GetOutputIntent(GANumber(mPdf, 1, GAObjectImp::kCreateDirect)), nullptr);

    // Only the second page gets a private array here; the first still refers to the shared one.
    second->SetOutputIntent(1, new GOOutputIntent(Intent("Q1")));
    EXPECT_EQ(Identifiers(shared), "P0 P1");
    EXPECT_EQ(Identifiers(first->GetPageDict().Get("OutputIntents")), "P0 P1");
    EXPECT_EQ(Identifiers(second->GetPageDict().Get("OutputIntents")), "P0 Q1");
    EXPECT_TRUE(second->GetPageDict().Get("OutputIntents").IsDirect());
    GOOutputIntent* made = mDoc->GetPage(2)->CreateOutputIntent();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->GetDict().IsDirect());
    EXPECT_EQ(mDoc->GetPage(2)->GetOutputIntentCount(), 1u);

    RemovalLog log;
    first->RemoveOutputIntent(2);
    EXPECT_TRUE(log.mPages.empty());
    // The first page leaves the shared array only now, with a copy lacking P0. The shared array
    // keeps both intents.
    first->RemoveOutputIntent(0);
    EXPECT_EQ(Identifiers(shared), "P0 P1");
    EXPECT_EQ(Identifiers(first->GetPageDict().Get("OutputIntents")), "P1");
    EXPECT_TRUE(second->RemoveAllOutputIntents());
    EXPECT_FALSE(second->RemoveAllOutputIntents());
    // Four removal calls leave two entries: the index past the end and the repeated removal of all
    // say nothing.
    ASSERT_EQ(log.mPages.size(), 2u);
    EXPECT_EQ(log.mPages[0], first.Get());
    EXPECT_EQ(log.mPages[1], second.Get());
    EXPECT_EQ(second->GetOutputIntentCount(), 0u);
}

// The near misses rule out looser comparisons: "PDF/VT-1x" would pass a prefix test, and
// "pdf/vt-1" one that ignores case.
TEST_F(GODocumentOutputIntentsTest, PDFVTIsTheExactVersionText) {
    struct Case {
        const char* version;
        bool pdfvt;
    };
    const Case cases[] = {{"PDF/VT-1", true},
                          {"PDF/VT-2", true},
                          {"PDF/VT-1x", false},
                          {"PDF/VT-3", false},
                          {"pdf/vt-1", false}};
    EXPECT_FALSE(mDoc->IsPDFVT());
    // The cases overwrite one value in the same document, so a false case after a true one also
    // shows that no earlier answer is kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        mDoc->SetXMPValue(GName("GTS_PDFVTVersion"), GString(c.version));
        mDoc->SaveXMPMetadata();
        EXPECT_EQ(mDoc->IsPDFVT(), c.pdfvt);
    }
}

// The part's metadata holds GTS_Managed. The save is expected to leave GTS_Suspect in its place
// for version 2.0 or for PDF/VT, and to keep it as it is for plain 1.7.
TEST_F(GODocumentOutputIntentsTest, ASaveOfAVersionTwoFileMakesManagedMetadataSuspect) {
    QZV_NEED_TOOLS("qpdf");
    struct Case {
        const char* what;
        int32_t major;
        bool pdfvt;
        bool suspect;
    };
    const Case cases[] = {
        {"PDF 2.0", 2, false, true},
        {"PDF 1.7", 1, false, false},
        {"PDF/VT 1.7", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scratch::ScratchFolder folder;
        // Version and metadata differ by case, so each case builds its own document instead of
        // using the fixture's.
        GODocument doc(true);
        const GADoc pdf = doc.GetPDFDoc();
        doc.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
        const GADict page = doc.GetPage(0)->GetPageDict();
        const GADict rootDict(pdf, GAObjectImp::kCreateIndirect);
        rootDict.Put("Type", GAName(pdf, GBuffer("DPartRoot"), GAObjectImp::kCreateDirect));
        const GADict part(pdf, GAObjectImp::kCreateIndirect);
        part.Put("Type", GAName(pdf, GBuffer("DPart"), GAObjectImp::kCreateDirect));
        // The smallest tree has one part for one page, linked both ways: root and part through
        // DPartRootNode and Parent, part and page through Start and DPart.
        part.Put("Parent", rootDict);
        part.Put("Start", page);
        page.Put("DPart", part);
        const GADict dpm(pdf, GAObjectImp::kCreateIndirect);
        const GADict managed(pdf, GAObjectImp::kCreateIndirect);
        managed.Put("Record", GANumber(pdf, 12, GAObjectImp::kCreateDirect));
        dpm.Put("GTS_Managed", managed);
        part.Put("DPM", dpm);
        rootDict.Put("DPartRootNode", part);
        pdf.GetRoot().Put("DPartRoot", rootDict);
        // Major 2 gives 2.0 and major 1 gives 1.7.
        doc.SetPDFVersion(c.major, c.major == 2 ? 0 : 7);
        if (c.pdfvt) {
            doc.SetXMPValue(GName("GTS_PDFVTVersion"), GString("PDF/VT-1"));
            doc.SaveXMPMetadata();
        }
        const std::string target = folder.Path("parts.pdf");
        const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
        doc.Save(&params);
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0)
            << output;
        output.clear();
        // The script turns the file's objects into one text and prints a word for each key found
        // anywhere in it, so no object numbers need to be known.
        shellcommand::RunCommand("qpdf --json --json-key=qpdf '" + target + "' | " +
                                     pikepdffixtures::kPython +
                                     " -c \"import json,sys; d=json.load(sys.stdin)['qpdf'][1]; "
                                     "s=json.dumps(d); print('Suspect' if 'GTS_Suspect' in s "
                                     "else '', 'Managed' if 'GTS_Managed' in s else '')\"",
                                 &output);
        // Exactly one of the two words is expected in every case, so a pipeline that prints
        // nothing fails the test instead of passing it.
        EXPECT_EQ(output.find("Suspect") != std::string::npos, c.suspect) << output;
        EXPECT_EQ(output.find("Managed") != std::string::npos, !c.suspect) << output;
    }
}

// The part runs from page 0 to page 1, and both pages point back to it, so the removal has links
// at both ends of the range to undo.
TEST_F(GODocumentOutputIntentsTest, RemovingThePartTreeUnlinksItsPages) {
    const GADict page = mDoc->GetPage(1)->GetPageDict();
    const GADict rootDict(mPdf, GAObjectImp::kCreateIndirect);
    rootDict.Put("Type", GAName(mPdf, GBuffer("DPartRoot"), GAObjectImp::kCreateDirect));
    const GADict part(mPdf, GAObjectImp::kCreateIndirect);
    part.Put("Type", GAName(mPdf, GBuffer("DPart"), GAObjectImp::kCreateDirect));
    part.Put("Parent", rootDict);
    part.Put("Start", mDoc->GetPage(0)->GetPageDict());
    part.Put("End", page);
    mDoc->GetPage(0)->GetPageDict().Put("DPart", part);
    page.Put("DPart", part);
    rootDict.Put("DPartRootNode", part);
    mRoot.Put("DPartRoot", rootDict);
    // The tree must be recognised first; otherwise the null tree expected after the removal would
    // prove nothing.
    ASSERT_FALSE(mDoc->GetDPartTree().IsNull());
    mDoc->RemoveDPartTree();
    EXPECT_FALSE(mRoot.HasKey("DPartRoot"));
    EXPECT_FALSE(page.HasKey("DPart"));
    EXPECT_FALSE(mDoc->GetPage(0)->GetPageDict().HasKey("DPart"));
    // The model must answer with no tree as well, not with one it read before the removal.
    EXPECT_TRUE(mDoc->GetDPartTree().IsNull());
}

} // namespace godocumentoutputintentstest
