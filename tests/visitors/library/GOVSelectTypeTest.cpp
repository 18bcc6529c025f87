#include "visitors/library/GOVSelectType.h"
#include "visitors/library/GOVSetLastAdded.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "tests/visitors/framework/GOSelectTestObjects.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryMessageTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govselecttypetest {

using recordfile::RecordDocument;

GOObjectKindSet Kinds(std::initializer_list<int32_t> codes) {
    GOObjectKindSet kinds;
    for (int32_t code : codes)
        kinds |= GOObjectKindSet(code);
    return kinds;
}

std::string NameOf(const GOVisitorBase& visitor) {
    // The names are texts of the library's message tables.
    GOVLibraryMessageTables();
    GString name;
    visitor.GetName(name);
    return GString::ToStdString(name, GUtf8EncodingGet());
}

TEST(GOVSelectTypeTest, TheIdFollowsTheKindSet) {
    const struct {
        const char* what;
        GOObjectKindSet kinds;
        int32_t id;
        const char* name;
    } cases[] = {
        {"forms", Kinds({28}), 1223, "Select forms"},
        {"image data", Kinds({52}), 1222, "Select images"},
        {"line art", Kinds({21, 17}), 1221, "Select line art"},
        {"paths alone", Kinds({21}), 4740, "Select objects by type"},
        {"PostScript", Kinds({30, 15}), 1225, "Select embedded PostScript fragments"},
        {"PostScript XObjects", Kinds({30}), 1225, "Select embedded PostScript fragments"},
        {"PostScript with text", Kinds({15, 25}), 1225, "Select embedded PostScript fragments"},
        {"text", Kinds({25}), 1220, "Select text segments"},
        {"text base", Kinds({24}), 4234, "Select clipping and non-clipping text"},
        {"XObjects", Kinds({27}), 1224, "Select XObjects"},
        {"pages", Kinds({3}), 4209, "Select pages"},
        {"document", Kinds({2}), 4783, "Select document"},
        {"clipping objects", Kinds({91}), 4710, "Select clipping objects"},
        {"rendering objects", Kinds({90}), 4233, "Select rendering objects"},
        {"painting elements", Kinds({89}), 4233, "Select rendering objects"},
        {"layers", Kinds({53}), 4827, "Select layers"},
        {"subpaths", Kinds({17}), 4310, "Select subpaths"},
        {"shadings", Kinds({23}), 4311, "Select shading objects"},
        {"nothing", Kinds({}), 4740, "Select objects by type"},
        {"forms and pages", Kinds({3, 28}), 4740, "Select objects by type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GOVSelectType::DeriveID(c.kinds), c.id);
        GOVSelectType select(c.kinds);
        EXPECT_EQ(select.GetID(), c.id);
        EXPECT_EQ(NameOf(select), c.name);
        std::unique_ptr<GOVisitorBase> clone(select.Clone());
        EXPECT_EQ(clone->GetID(), c.id);
        EXPECT_TRUE(static_cast<GOVSelectType*>(clone.get())->GetKinds() == c.kinds);
    }
}

TEST(GOVSelectTypeTest, OnlyTheFreeSetStoresItsKinds) {
    GOVSelectType free(Kinds({3, 28}));
    RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    free.WriteHeader(record);
    free.WriteSettings(record);
    GTable<int32_t> versions;
    ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    EXPECT_EQ(versions.GetCount(), 1);
    EXPECT_EQ(versions[0], 2);
    GTable<int32_t> codes;
    ASSERT_TRUE(record.ReadLongTable(1, codes));
    ASSERT_EQ(codes.GetCount(), 2);
    EXPECT_EQ(codes[0], 3);
    EXPECT_EQ(codes[1], 28);

    // A stored free set of forms only reads as the form selection.
    record.WriteLongTable(1, GTable<int32_t>{28});
    GOVSelectType reader(Kinds({}));
    ASSERT_TRUE(reader.ReadHeader(record));
    EXPECT_EQ(reader.GetID(), 1223);
    EXPECT_EQ(NameOf(reader), "Select forms");
    // Union codes read as their kinds.
    record.WriteLongTable(1, GTable<int32_t>{91});
    ASSERT_TRUE(reader.ReadSettings(record));
    EXPECT_EQ(reader.GetID(), 4710);

    GOVSelectType text(Kinds({25}));
    RecordDocument textDoc;
    const GOTaggedRecord textRecord(textDoc.Record(), false, false);
    text.WriteHeader(textRecord);
    text.WriteSettings(textRecord);
    ASSERT_TRUE(textRecord.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    EXPECT_EQ(versions[0], 1);
    EXPECT_FALSE(textRecord.Has(1));
    // A first version keeps the reader's own set.
    GOVSelectType keeps(Kinds({23}));
    ASSERT_TRUE(keeps.ReadHeader(textRecord));
    EXPECT_EQ(keeps.GetID(), 4311);
}

template <class T>
using Offered = selecttest::Offered<T>;

// What each object got pushed when the select was offered one of each.
std::string Offer(GOVSelectType& select) {
    selecttest::Objects o;
    Offered<GOSubPath> pathPart;
    Offered<GOSubPath> clipPart;
    pathPart.SetOwnerPath(&o.path);
    clipPart.SetOwnerPath(&o.clipPath);
    select.VisitPath(&o.path);
    select.VisitClipPath(&o.clipPath);
    select.VisitSubPath(&pathPart);
    select.VisitSubPath(&clipPart);
    select.VisitText(&o.text);
    select.VisitClipText(&o.clipText);
    select.VisitImage(&o.image);
    select.VisitInlineImage(&o.inlineImage);
    select.VisitShading(&o.shading);
    select.EnterForm(&o.form);
    select.LeaveForm(&o.form);
    select.VisitPSXObject(&o.psXObject);
    select.VisitInlinePS(&o.inlinePs);
    select.VisitAnnotation(&o.annotation);
    select.VisitPage(&o.page);
    std::string out;
    for (const GOSelectable* s : std::initializer_list<const GOSelectable*>{
             &o.path, &o.clipPath, &pathPart, &clipPart, &o.text, &o.clipText, &o.image,
             &o.inlineImage, &o.shading, &o.form, &o.psXObject, &o.inlinePs, &o.annotation,
             &o.page})
        out += s->IsSelected() ? "1" : "0";
    return out;
}

TEST(GOVSelectTypeTest, EachObjectIsTestedByItsOwnKinds) {
    // path, clip path, sub-path of the path, sub-path of the clip, text, clip text, image,
    // inline image, shading, form, PostScript XObject, inline PostScript, annotation, page.
    const struct {
        const char* what;
        GOObjectKindSet kinds;
        const char* expected;
    } cases[] = {
        {"line art", Kinds({21, 17}), "10100000000000"},
        {"subpaths", Kinds({17}), "00110000000000"},
        {"clipping objects", Kinds({91}), "01000100000000"},
        {"rendering objects", Kinds({90}), "10101011111100"},
        {"text base", Kinds({24}), "00001100000000"},
        {"images", Kinds({52}), "00000011000000"},
        {"pages", Kinds({3}), "00000000000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVSelectType select(c.kinds);
        EXPECT_EQ(Offer(select), c.expected);
    }
}

TEST(GOVSelectTypeTest, TheDocumentIsTestedAgainWhenLeft) {
    selecttest::Objects o;
    GOVSelectType document(Kinds({2}));
    EXPECT_TRUE(document.SelectOnLeaveDocument(&o.document));
    GOVSelectType pages(Kinds({3}));
    EXPECT_FALSE(pages.SelectOnLeaveDocument(&o.document));
}

TEST(GOVSetLastAddedTest, TheMarkIsSetOrClearedWhateverTheSelection) {
    std::string folder;
    ASSERT_NO_FATAL_FAILURE(selectionchain::NeedFixtures(folder));
    GODocument document(pikepdffixtures::PathOf(folder + "/forms.pdf"));
    const auto pages = selectionchain::PagesOf(document);
    GOVSelectType text(Kinds({25}));
    GOVSetLastAdded set(1);
    selectionchain::Run(document, pages, {&text, &set});
    int marked = 0;
    int contentObjects = 0;
    for (const selectionchain::Seen& s : selectionchain::Collect(document, pages)) {
        // The walk offers contents, their objects and clips; the parts of paths are not
        // offered to it.
        if (s.Is(17) ||
            (!s.Is(GOObjectKindSet::kAllContentObjects) && !s.Is(GOObjectKindSet::kAllContents)))
            continue;
        ++contentObjects;
        marked += (s.userFlags & GOVSetLastAdded::kLastAddedFlag) != 0;
    }
    EXPECT_GT(contentObjects, 0);
    EXPECT_EQ(marked, contentObjects);

    GOVSelectOperator all(1215);
    GOVSetLastAdded clear(0);
    selectionchain::Run(document, pages, {&all, &clear});
    for (const selectionchain::Seen& s : selectionchain::Collect(document, pages))
        EXPECT_EQ(s.userFlags & GOVSetLastAdded::kLastAddedFlag, 0u);
}

TEST(GOVSetLastAddedTest, ThePrototypeClearsAndStoresNothing) {
    GOVLibraryMessageTables();
    GOVSetLastAdded set(1);
    EXPECT_EQ(set.GetID(), 4342);
    EXPECT_EQ(set.GetKind(), GOVisitorBase::kInternal);
    EXPECT_EQ(set.GetSeverity(), GrDefaultLogging::kDoNotLog);
    EXPECT_EQ(NameOf(set), "Set last added object");
    RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    set.WriteHeader(record);
    set.WriteSettings(record);
    for (int32_t tag = 0; tag < 1000; ++tag)
        EXPECT_FALSE(record.Has(tag)) << tag;
    std::unique_ptr<GOVisitorBase> clone(set.Clone());
    EXPECT_EQ(static_cast<GOVSetLastAdded*>(clone.get())->GetMode(), 1);
}

} // namespace govselecttypetest
