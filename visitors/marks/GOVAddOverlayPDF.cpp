#include "visitors/marks/GOVAddOverlayPDF.h"

#include "actiontool/GOVOpenDocumentChecker.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GContentSniffing.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GAException.h"
#include "report/database/GrDefaultLogging.h"
#include "report/values/GrValueString.h"
#include "visitors/conformance/GOVChangeOCFlatten.h"
#include "visitors/document/GOVAddPageAsForm.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <string>
#include <vector>

namespace {
namespace addoverlaypdf {

const char* const kName = "Overlay PDF";
const char kEnglish[] = "enUS";
const char* const kInvalidPathText =
    "Cannot load the PDF file %PDFFile% - invalid path and/or file";
const char* const kAlreadyOpenText = "Source file is already open in an application";
const char* const kNoPasswordText = "Cannot open the PDF file without a password";
const char* const kNoSourceText = "Line %1: You must specify a source PDF file";
const char* const kPasswordTitle = "This file is password-protected!";
const char* const kPasswordPrompt = "Please enter the password to unlock the file:";
const uint32_t kWorkflowFlags = 0x0C01F080;
const int32_t kModificationFlags = 4;
const int32_t kFailureCategory = 14;
// The file-type table's PDF file.
const int32_t kPDFFileType = 2;

const GBuffer kSourcePathKey("SourcePath");
const GBuffer kPasswordKey("Password");
const GBuffer kRepetitionPolicyKey("RepetitionPolicy");
const GBuffer kSourcePageBoxKey("SourcePageBox");
const GBuffer kAreaEntryStyleKey("AreaEntryStyle");
const GBuffer kOverlayRegionKey("OverlayRegion");
const GBuffer kTargetPageBoxKey("TargetPageBox");
const GBuffer kScalingOptionKey("ScalingOption");
const GBuffer kAlignmentOptionKey("AlignmentOption");
const GBuffer kAlphaPercentageKey("AlphaPercentage");
const GBuffer kUnderlayKey("UnderlaySourceContent");

template <class T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

template <class T>
void Take(const GOVisitorBase& visitor, const GBuffer& key, T& member) {
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        member = *value;
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

bool IsOpenInHost(const GPathName& path) {
    GOVOpenDocumentChecker* checker = GOVOpenDocumentChecker::Instance();
    return checker != nullptr && checker->IsOpen(path);
}

bool NeedsPassword(const GException& error) {
    return error.GetErrorId() == GAException::kUnknownPassword;
}

// Runs the entries over the document as a run does, each in turn: into the document, over its
// layers, over every page and out again. The work goes unreported.
void RunOver(const GTable<GOVisitorBase*>& entries, GODocument& document,
             const std::vector<GSharedObject<GOPage>>& pages) {
    // The walk's document is the source while it is walked, the target again afterwards.
    struct DocumentScope {
        GOContextStack::Token token;
        ~DocumentScope() { GOContextStack::Pop(token); }
    } scope{GOContextStack::SetCurrentDocument(&document)};
    GTable<GOOCGroup*> groups;
    if (GOOCProperties* properties = document.GetOptionalContent())
        properties->GetOCGroups(groups);
    for (int32_t e = 0; e < entries.GetCount(); ++e) {
        GOVisitorBase& entry = *entries[e];
        entry.SetSeverity(GrDefaultLogging::kDoNotLog);
        entry.PrepareRun();
        document.Process(entry);
        for (int32_t i = 0; i < groups.GetCount(); ++i)
            groups[i]->Process(entry);
        for (const GSharedObject<GOPage>& page : pages)
            page->Process(entry);
        entry.LeaveDocument(&document);
        entry.FinishRun();
    }
}

} // namespace addoverlaypdf
} // namespace

namespace aop = addoverlaypdf;

GOVAddOverlayPDF::GOVAddOverlayPDF() : mOverlayRegion(0, 0, 0, 0), mRegion(0, 0, 0, 0) {
    SetID(kVisitorID);
    SetFlags(aop::kWorkflowFlags);
    PublishDefaults();
}

GOVAddOverlayPDF::GOVAddOverlayPDF(const GOVAddOverlayPDF& other)
    : GOVDefaultAdd(other), mSourcePath(other.mSourcePath), mPassword(other.mPassword),
      mRepetitionPolicy(other.mRepetitionPolicy), mSourcePageBox(other.mSourcePageBox),
      mAreaEntryStyle(other.mAreaEntryStyle), mOverlayRegion(other.mOverlayRegion),
      mTargetPageBox(other.mTargetPageBox), mScalingOption(other.mScalingOption),
      mAlignmentOption(other.mAlignmentOption), mAlphaPercentage(other.mAlphaPercentage),
      mUnderlaySourceContent(other.mUnderlaySourceContent), mRegion(0, 0, 0, 0) {}

GOVAddOverlayPDF::~GOVAddOverlayPDF() = default;

GOVisitorBase* GOVAddOverlayPDF::Clone() const {
    return new GOVAddOverlayPDF(*this);
}

int32_t GOVAddOverlayPDF::GetVersion() const {
    return 1;
}

int32_t GOVAddOverlayPDF::ModificationFlags() const {
    return aop::kModificationFlags;
}

void GOVAddOverlayPDF::GetName(GString& out) const {
    out = GString(aop::kName);
}

void GOVAddOverlayPDF::GetDescription(GString& out) const {
    out = GString(aop::kName);
}

bool GOVAddOverlayPDF::Validate(GString& why) const {
    if (mSourcePath.IsEmpty() && GetVariableBindings().Find(GName("SourcePath")) == nullptr) {
        why = GString(aop::kNoSourceText);
        return false;
    }
    return true;
}

void GOVAddOverlayPDF::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectLastAdded());
    runList.Append(new GOVSetLastAdded(0));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    runList.Append(Clone());
}

void GOVAddOverlayPDF::FinishRun() {
    mStrategy.reset();
    mSource.reset();
    mReady = false;
    // The password is kept for no longer than the run.
    mPassword = GBuffer();
    GOVDefaultAdd::FinishRun();
}

int32_t GOVAddOverlayPDF::FitFlagsOf(int32_t scalingOption) {
    switch (scalingOption) {
    case 1:
        return GOVAddPageAsForm::kFit;
    case 2:
        return GOVAddPageAsForm::kFit | GOVAddPageAsForm::kKeepAspectRatio;
    case 3:
        return GOVAddPageAsForm::kFit | GOVAddPageAsForm::kKeepAspectRatio |
               GOVAddPageAsForm::kWidthRatio;
    case 4:
        return GOVAddPageAsForm::kFit | GOVAddPageAsForm::kKeepAspectRatio |
               GOVAddPageAsForm::kHeightRatio;
    case 5:
        return GOVAddPageAsForm::kFit | GOVAddPageAsForm::kKeepAspectRatio |
               GOVAddPageAsForm::kLargerRatio;
    default:
        return 0;
    }
}

void GOVAddOverlayPDF::WriteSettings(const GOTaggedRecord& record) const {
    const std::string path = aop::Utf8(mSourcePath.GetPathString());
    record.WriteString(kSourcePathTag, GBuffer(path.data(), int32_t(path.size())), false);
    record.WriteLong(kRepetitionPolicyTag, mRepetitionPolicy);
    record.WriteLong(kSourcePageBoxTag, mSourcePageBox);
    record.WriteBool(kAreaEntryStyleTag, mAreaEntryStyle);
    record.WriteRect(kOverlayRegionTag, mOverlayRegion);
    record.WriteLong(kTargetPageBoxTag, mTargetPageBox);
    record.WriteLong(kScalingOptionTag, mScalingOption);
    record.WriteLong(kAlignmentOptionTag, mAlignmentOption);
    record.WriteDouble(kAlphaPercentageTag, mAlphaPercentage);
    record.WriteBool(kUnderlayTag, mUnderlaySourceContent);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

bool GOVAddOverlayPDF::ReadSettings(const GOTaggedRecord& record) {
    if (ReadVersions(record) == 1) {
        GBuffer path;
        if (record.ReadString(kSourcePathTag, path))
            mSourcePath = GPathName(GString(path, GUtf8EncodingGet(), true));
        record.ReadLong(kRepetitionPolicyTag, mRepetitionPolicy);
        record.ReadLong(kSourcePageBoxTag, mSourcePageBox);
        record.ReadBool(kAreaEntryStyleTag, mAreaEntryStyle);
        record.ReadRect(kOverlayRegionTag, mOverlayRegion);
        record.ReadLong(kTargetPageBoxTag, mTargetPageBox);
        record.ReadLong(kScalingOptionTag, mScalingOption);
        record.ReadLong(kAlignmentOptionTag, mAlignmentOption);
        record.ReadDouble(kAlphaPercentageTag, mAlphaPercentage);
        record.ReadBool(kUnderlayTag, mUnderlaySourceContent);
    }
    PublishValues();
    return true;
}

void GOVAddOverlayPDF::PublishDefaults() {
    DeclareSetting(aop::kSourcePathKey, aop::Value(mSourcePath));
    // Declared for the pane to fill; its value is never published.
    DeclareSetting(aop::kPasswordKey, aop::Value(GBuffer()));
    DeclareSetting(aop::kRepetitionPolicyKey, aop::Value(mRepetitionPolicy));
    DeclareSetting(aop::kSourcePageBoxKey, aop::Value(mSourcePageBox));
    DeclareSetting(aop::kAreaEntryStyleKey, aop::Value(mAreaEntryStyle));
    DeclareSetting(aop::kOverlayRegionKey, aop::Value(mOverlayRegion));
    DeclareSetting(aop::kTargetPageBoxKey, aop::Value(mTargetPageBox));
    DeclareSetting(aop::kScalingOptionKey, aop::Value(mScalingOption));
    DeclareSetting(aop::kAlignmentOptionKey, aop::Value(mAlignmentOption));
    DeclareSetting(aop::kAlphaPercentageKey, aop::Value(mAlphaPercentage));
    DeclareSetting(aop::kUnderlayKey, aop::Value(mUnderlaySourceContent));
}

void GOVAddOverlayPDF::PublishValues() {
    SetSetting(aop::kSourcePathKey, aop::Value(mSourcePath));
    SetSetting(aop::kPasswordKey, aop::Value(GBuffer()));
    SetSetting(aop::kRepetitionPolicyKey, aop::Value(mRepetitionPolicy));
    SetSetting(aop::kSourcePageBoxKey, aop::Value(mSourcePageBox));
    SetSetting(aop::kAreaEntryStyleKey, aop::Value(mAreaEntryStyle));
    SetSetting(aop::kOverlayRegionKey, aop::Value(mOverlayRegion));
    SetSetting(aop::kTargetPageBoxKey, aop::Value(mTargetPageBox));
    SetSetting(aop::kScalingOptionKey, aop::Value(mScalingOption));
    SetSetting(aop::kAlignmentOptionKey, aop::Value(mAlignmentOption));
    SetSetting(aop::kAlphaPercentageKey, aop::Value(mAlphaPercentage));
    SetSetting(aop::kUnderlayKey, aop::Value(mUnderlaySourceContent));
}

void GOVAddOverlayPDF::LoadSettings() {
    aop::Take(*this, aop::kSourcePathKey, mSourcePath);
    // A password the pane put in is taken and the setting emptied again at once.
    GBuffer password;
    aop::Take(*this, aop::kPasswordKey, password);
    if (password.Length() > 0) {
        mPassword = password;
        SetSetting(aop::kPasswordKey, aop::Value(GBuffer()));
    }
    aop::Take(*this, aop::kRepetitionPolicyKey, mRepetitionPolicy);
    aop::Take(*this, aop::kSourcePageBoxKey, mSourcePageBox);
    aop::Take(*this, aop::kAreaEntryStyleKey, mAreaEntryStyle);
    aop::Take(*this, aop::kOverlayRegionKey, mOverlayRegion);
    aop::Take(*this, aop::kTargetPageBoxKey, mTargetPageBox);
    aop::Take(*this, aop::kScalingOptionKey, mScalingOption);
    aop::Take(*this, aop::kAlignmentOptionKey, mAlignmentOption);
    aop::Take(*this, aop::kAlphaPercentageKey, mAlphaPercentage);
    aop::Take(*this, aop::kUnderlayKey, mUnderlaySourceContent);
}

void GOVAddOverlayPDF::ConfigurationCreated() {
    SetRecordCustomText(GetRecordConfiguration(), GBuffer(aop::kEnglish), GString(aop::kName));
    const int32_t mode = GetReportMode();
    GrRecordConfiguration** records[] = {&mInvalidPath, &mAlreadyOpen, &mNoPassword};
    const char* const texts[] = {aop::kInvalidPathText, aop::kAlreadyOpenText,
                                 aop::kNoPasswordText};
    for (int32_t i = 0; i < 3; ++i) {
        *records[i] = CreateRecordConfiguration(mode, aop::kFailureCategory);
        if (*records[i])
            SetRecordCustomText(*records[i], GBuffer(aop::kEnglish), GString(texts[i]));
    }
    const GName key("PDFFile");
    if (mInvalidPath && IsRecordEnabled(mInvalidPath) && IsKeyEnabled(mInvalidPath, key))
        SetRecordConstant(mInvalidPath, key, new GrValueString(mSourcePath.GetPathString()));
}

std::unique_ptr<GODocument> GOVAddOverlayPDF::OpenSource() {
    try {
        return std::make_unique<GODocument>(mSourcePath);
    } catch (const GException& error) {
        if (!aop::NeedsPassword(error))
            throw;
    }
    for (bool asked = false;; asked = true) {
        if (asked || mPassword.Length() > 0) {
            try {
                return std::make_unique<GODocument>(mSourcePath, mPassword);
            } catch (const GException& error) {
                if (!aop::NeedsPassword(error))
                    throw;
            }
        }
        GBuffer typed;
        if (!GetUserMessageHandler()->AskPassword(GString(aop::kPasswordTitle),
                                                  GString(aop::kPasswordPrompt), typed))
            return nullptr;
        mPassword = typed;
    }
}

void GOVAddOverlayPDF::LoadSource() {
    mSource.reset();
    mStrategy.reset();
    mReady = false;
    if (mSourcePath.IsEmpty()) {
        AddInstance(mInvalidPath);
        return;
    }
    bool usable = false;
    try {
        usable = !mSourcePath.IsRelative() && mSourcePath.IsFileNoThrow() &&
                 IsFileOfType(mSourcePath, aop::kPDFFileType);
    } catch (const GException&) {
        usable = false;
    }
    if (!usable) {
        AddInstance(mInvalidPath);
        return;
    }
    if (aop::IsOpenInHost(mSourcePath)) {
        AddInstance(mAlreadyOpen);
        return;
    }
    std::unique_ptr<GODocument> source = OpenSource();
    if (!source) {
        AddInstance(mNoPassword);
        return;
    }
    // Content of hidden layers must not show on the target pages.
    std::vector<GSharedObject<GOPage>> pages;
    const int32_t count = source->GetPageCount();
    for (int32_t i = 0; i < count; ++i)
        pages.push_back(source->GetPage(i));
    GTable<GOVisitorBase*> entries;
    entries.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    GOVChangeOCFlatten(GOVChangeOCFlatten::kPreserveInitialView, false).ExpandInto(entries);
    std::vector<std::unique_ptr<GOVisitorBase>> owned;
    for (int32_t i = 0; i < entries.GetCount(); ++i)
        owned.emplace_back(entries[i]);
    aop::RunOver(entries, *source, pages);
    for (const GSharedObject<GOPage>& page : pages)
        page->CommitContent(true);
    mSource = std::move(source);
    mPageCount = count;
    mNextPage = 0;
    mReady = true;
}

int32_t GOVAddOverlayPDF::AddOnVisitDocument(GODocument* document, AddedObjects&) {
    LoadSource();
    if (mReady && document != nullptr)
        mStrategy = std::make_unique<GOCloneStrategyDeepRes>(document->GetPDFDoc(), false);
    else
        mReady = false;
    return 0;
}

int32_t GOVAddOverlayPDF::AddOnVisitPage(GOPage* page, AddedObjects& added) {
    if (page == nullptr || !mSource || !mReady || mPageCount <= 0)
        return 0;
    int32_t index = mNextPage;
    if (index >= mPageCount) {
        if (mRepetitionPolicy == kRepeatLast) {
            index = mPageCount - 1;
        } else if (mRepetitionPolicy == kRepeatAll) {
            index = 0;
        } else {
            mReady = false;
            return 0;
        }
    }
    GRectBase<double> target = mOverlayRegion;
    if (!mAreaEntryStyle) {
        target = page->GetBox(mTargetPageBox, true, GOPage::kPageMatrixSpace);
        mRegion = target;
    }
    mNextPage = index + 1;
    GOVAddPageAsForm place(mSource.get(), index, target, FitFlagsOf(mScalingOption), mSourcePageBox,
                           mAlignmentOption, mAlphaPercentage, mUnderlaySourceContent,
                           mStrategy.get());
    place.SetAddToList(false);
    AddedObjects placed;
    place.AddOnVisitPage(page, placed);
    if (place.GetLastForm() != nullptr)
        added.Append(place.GetLastForm());
    AddOwnInstance();
    return kAdded;
}

void CreateAddOverlayPDF(GOVisitorRegistration&) {
    Register(new GOVAddOverlayPDF());
}
