/*
 * Reports a document whose catalog has a given key in its Names dictionary. The key is held in
 * mTreeName and in the published NameTreeName setting: the constructor declares the setting,
 * ReadSettings fills the member from a record and publishes it, and LoadSettings copies the
 * setting back into the member. CheckDocument uses the member alone, so a changed setting has no
 * effect on it before LoadSettings has run.
 */
#include "visitors/conformance/GOVCheckNameTree.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checknametree {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x2000000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 433340;
const int32_t kDescriptionMessage = 433341;
const int32_t kRecordMessage = 4310430;
const GBuffer kTreeNameKey("NameTreeName");

GSharedObject<GValueImp> BytesValue(const GBuffer& bytes) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(bytes));
}

} // namespace checknametree
} // namespace

GOVCheckNameTree::GOVCheckNameTree(const GBuffer& treeName) : mTreeName(treeName) {
    using namespace checknametree;
    // CheckDocument is the one visit handled here, so page and soft mask contents are taken out of
    // the strategy and the document kind is put in.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
    // Has to come after mTreeName is set, since the declared value is built from it.
    PublishDefaults();
}

GOVCheckNameTree::GOVCheckNameTree(const GOVCheckNameTree& other) = default;

GOVCheckNameTree::~GOVCheckNameTree() = default;

GOVisitorBase* GOVCheckNameTree::Clone() const {
    return new GOVCheckNameTree(*this);
}

int32_t GOVCheckNameTree::GetVersion() const {
    return checknametree::kVersion;
}

void GOVCheckNameTree::GetName(GString& out) const {
    LookupLocalizedString(checknametree::kNameMessage, out);
}

void GOVCheckNameTree::GetDescription(GString& out) const {
    LookupLocalizedString(checknametree::kDescriptionMessage, out);
    // The name is held as bytes and has to be converted to text, here with the ASCII encoding,
    // before it can fill the argument of the message.
    out.ReplaceArgs(GString(mTreeName, GAsciiEncodingGet(), false));
}

void GOVCheckNameTree::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteString(kTreeNameTag, mTreeName, true);
}

bool GOVCheckNameTree::ReadSettings(const GOTaggedRecord& record) {
    // Reading into a fresh buffer makes sure that the previous tree name does not survive this
    // call.
    GBuffer name;
    record.ReadString(kTreeNameTag, name);
    mTreeName = name;
    PublishValues();
    return true;
}

void GOVCheckNameTree::PublishDefaults() {
    DeclareSetting(checknametree::kTreeNameKey, checknametree::BytesValue(mTreeName));
}

void GOVCheckNameTree::PublishValues() {
    SetSetting(checknametree::kTreeNameKey, checknametree::BytesValue(mTreeName));
}

void GOVCheckNameTree::LoadSettings() {
    const GBuffer* name = GetValueAs<GBuffer>(GetSetting(checknametree::kTreeNameKey).Get());
    // A setting that is missing or holds no GBuffer leaves an empty name, with which CheckDocument
    // reports nothing.
    mTreeName = name ? *name : GBuffer();
}

void GOVCheckNameTree::CheckDocument(GODocument* document) {
    if (!document || mTreeName.IsEmpty())
        return;
    const GAObject names = document->GetPDFDoc().GetRoot().Get(GName("Names"));
    if (names.GetType() != GAObjectImp::kDict)
        return;
    GName tree;
    tree.Assign(mTreeName);
    // Only the presence of the key counts: with the tree name Dests, a Names dictionary that has a
    // Dests key gives one instance, and the tree behind it is not examined.
    if (!GADict(names).HasKey(tree))
        return;
    AddOwnInstance();
    SetViolated();
}

void GOVCheckNameTree::ConfigurationCreated() {
    SetMessage(checknametree::kRecordMessage);
    AddReportBufferValue(GName("NameTreeName"), mTreeName);
}

void CreateCheckNameTree(GOVisitorRegistration&) {
    Register(new GOVCheckNameTree);
}
