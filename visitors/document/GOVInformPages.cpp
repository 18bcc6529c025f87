/*
 * Gathers the index of each page handed to it and, when the document ends, writes two record
 * instances: the page count, and the gathered pages as range text. InformPage fills mPages while
 * the pages go by, and EndOfDocument reads it, so the end of the document has to come after the
 * last page. EndOfDocument also turns the indexes into page numbers in place, which means a second
 * call on the same set would shift them again. Each of the two values is written only if the
 * record configuration has its record and its key enabled.
 */
#include "visitors/document/GOVInformPages.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace informpages {

const int32_t kNameMessage = 410555;
const int32_t kRecordMessage = 4309912;
const int32_t kVersion = 3;
const int32_t kCategory = 10;
const int32_t kDocumentKind = 2;
const int32_t kPageKind = 3;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;

} // namespace informpages
} // namespace

GOVInformPages::GOVInformPages() {
    // The report needs the document and its pages but nothing drawn on them, so both content kinds
    // leave the default strategy.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(informpages::kPageContentKind) |
                                     GOObjectKindSet(informpages::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(informpages::kDocumentKind) |
                                  GOObjectKindSet(informpages::kPageKind));
    SetID(kVisitorID);
}

GOVInformPages::GOVInformPages(const GOVInformPages& other) = default;

GOVInformPages::~GOVInformPages() = default;

GOVisitorBase* GOVInformPages::Clone() const {
    return new GOVInformPages(*this);
}

int32_t GOVInformPages::GetVersion() const {
    return informpages::kVersion;
}

void GOVInformPages::GetName(GString& out) const {
    LookupLocalizedString(informpages::kNameMessage, out);
}

void GOVInformPages::GetDescription(GString& out) const {
    GetName(out);
}

void GOVInformPages::WriteSettings(const GOTaggedRecord&) const {}

// WriteSettings stores nothing, so any record is accepted unread.
bool GOVInformPages::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVInformPages::InformPage(GOPage* page) {
    mPages.Add(page->GetPageIndex());
}

void GOVInformPages::EndOfDocument(GODocument* document) {
    static const GName kNumberOfPages("NumberOfPages");
    static const GName kPageRange("PageRange");
    int32_t count = document->GetPageCount();
    // A count of -1 means it is not known yet; it is then read from the document and asked for
    // again.
    if (count == -1) {
        document->ReadPageCount();
        count = document->GetPageCount();
    }
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    if (HasRecordConfiguration() && IsRecordEnabled(configuration)) {
        AddInstance(configuration);
        if (IsKeyEnabled(configuration, kNumberOfPages))
            AddValue(configuration, kNumberOfPages, GrValueRef(new GrValueNumber(count)));
    }
    // Indexes count from 0, page numbers from 1, so the shift has to come before the text is made:
    // 0, 1, 2 and 4 become 1, 2, 3 and 5, written as "1-3,5".
    mPages.Offset(1);
    GString text;
    mPages.ToText(text, 0, GString(","), GString("-"));
    // A second instance keeps the page range apart from the page count, which belongs to the
    // instance added above.
    if (HasRecordConfiguration() && IsRecordEnabled(configuration)) {
        AddInstance(configuration);
        if (IsKeyEnabled(configuration, kPageRange))
            AddValue(configuration, kPageRange, GrValueRef(new GrValueString(text)));
    }
}

void GOVInformPages::ConfigurationCreated() {
    SetMessage(informpages::kRecordMessage);
}

int32_t GOVInformPages::GetCategory() const {
    return informpages::kCategory;
}

void CreateInformPages(GOVisitorRegistration&) {
    Register(new GOVInformPages());
}
