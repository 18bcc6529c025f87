#include "visitors/fontsimages/GOVChangeTextToOutlines.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fonts/management/GFFont.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOContent.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextClippingGroup.h"
#include "model/elements/GOTextIterator.h"
#include "model/native/GOTextIteratorImp.h"
#include "report/values/GrAreaID.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changetexttooutlines {

const int32_t kNameMessage = 410310;
const int32_t kDescriptionMessage = 410311;
const int32_t kSuccessMessage = 4309530;
const int32_t kFailureMessage = 4309572;
const int32_t kFailureCategory = 15;
const uint32_t kWorkflowFlags = 0x0C01F080;
const int32_t kClippingObjectKind = 47;
const int32_t kType3FontType = 2;
const int32_t kSubstituteOfOtherFamily = 4;
const int32_t kEditableUse = 2;
const int32_t kNotdefStatus = 2;
const uint32_t kLastAddedFlag = 2;
const int32_t kNonzeroRule = 2;
const GBuffer kOutlineNotdefKey("OutlineNotdefChar");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// The font matrix, then the glyph's: the outline's way into text space.
GMatrix OutlineMatrix(GOFontResource& font, GOTextIterator& glyphs) {
    double f[6];
    font.GetFontMatrix(f);
    GMatrix matrix(f[0], f[1], f[2], f[3], f[4], f[5]);
    matrix.Concat(glyphs.GetGlyphMatrix());
    return matrix;
}

bool RenderModeFills(int32_t mode) {
    return mode == 0 || mode == 2 || mode == 4 || mode == 6;
}

bool RenderModeStrokes(int32_t mode) {
    return mode == 1 || mode == 2 || mode == 5 || mode == 6;
}

} // namespace changetexttooutlines

GOVChangeTextToOutlines::GOVChangeTextToOutlines() {
    using namespace changetexttooutlines;
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(kClippingObjectKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kWorkflowFlags);
}

GOVChangeTextToOutlines::GOVChangeTextToOutlines(const GOVChangeTextToOutlines& other)
    : GOVDefaultChange(other), mConverted(other.mConverted),
      mOutlineNotdef(other.mOutlineNotdef), mCheckPermissions(other.mCheckPermissions) {}

GOVChangeTextToOutlines::~GOVChangeTextToOutlines() = default;

GOVisitorBase* GOVChangeTextToOutlines::Clone() const {
    return new GOVChangeTextToOutlines(*this);
}

int32_t GOVChangeTextToOutlines::GetVersion() const {
    return 2;
}

void GOVChangeTextToOutlines::GetName(GString& out) const {
    LookupLocalizedString(changetexttooutlines::kNameMessage, out);
}

void GOVChangeTextToOutlines::GetDescription(GString& out) const {
    LookupLocalizedString(changetexttooutlines::kDescriptionMessage, out);
}

void GOVChangeTextToOutlines::PublishDefaults() {
    DeclareSetting(changetexttooutlines::kOutlineNotdefKey,
                   changetexttooutlines::BoolValue(mOutlineNotdef));
}

void GOVChangeTextToOutlines::PublishValues() {
    SetSetting(changetexttooutlines::kOutlineNotdefKey,
               changetexttooutlines::BoolValue(mOutlineNotdef));
}

void GOVChangeTextToOutlines::LoadSettings() {
    if (const bool* notdef =
            GetValueAs<bool>(GetSetting(changetexttooutlines::kOutlineNotdefKey).Get()))
        mOutlineNotdef = *notdef;
}

void GOVChangeTextToOutlines::WriteSettings(const GOTaggedRecord& record) const {
    // The default setting keeps the record of the first version.
    if (mOutlineNotdef) {
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    record.WriteBool(kOutlineNotdefTag, false);
}

bool GOVChangeTextToOutlines::ReadSettings(const GOTaggedRecord& record) {
    mOutlineNotdef = true;
    const int32_t version = ReadVersions(record);
    bool notdef = true;
    if (version != 0 && version != 1 && record.Has(kOutlineNotdefTag) &&
        record.ReadBool(kOutlineNotdefTag, notdef))
        mOutlineNotdef = notdef;
    PublishValues();
    return true;
}

void GOVChangeTextToOutlines::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    ExpandIntoMarkingAdded(runList);
}

void GOVChangeTextToOutlines::FinishRun() {
    mVerdicts.clear();
    GOVDefaultChange::FinishRun();
}

void GOVChangeTextToOutlines::ConfigurationCreated() {
    using namespace changetexttooutlines;
    mSuccess = CreateDefaultRecordConfiguration(GetSeverity());
    if (mSuccess)
        SetRecordMessage(mSuccess, kSuccessMessage);
    mFailure = CreateRecordConfiguration(GetReportMode(), kFailureCategory);
    if (mFailure)
        SetRecordMessage(mFailure, kFailureMessage);
}

GrObjectIDPtr GOVChangeTextToOutlines::CurrentObjectID() {
    if (!mConverted)
        return GOVDefaultChange::CurrentObjectID();
    // The converted text is gone when the finding is stored: its area names it.
    GRectBase<double> box;
    if (GOObject* object = GOContextStack::CurrentObject())
        GrDefaultLogging::GetReportBox(*object, box);
    return GrObjectIDPtr(new GrAreaID(box));
}

void GOVChangeTextToOutlines::SetConverted(bool converted) {
    mConverted = converted;
}

bool GOVChangeTextToOutlines::TestFont(GOFontResource* font, int32_t& reason) {
    using namespace changetexttooutlines;
    reason = kConvertible;
    if (!font) {
        reason = kNotAvailable;
        return false;
    }
    const auto known = mVerdicts.find(font);
    if (known != mVerdicts.end()) {
        reason = known->second.second;
        return reason < 0;
    }
    GFFont program;
    if (font->GetFontType() == kType3FontType) {
        reason = kSilent;
    } else if (!font->GetFontProgram(program)) {
        reason = font->GetFontStatus() != 0 ? kCorruptFont : kNotAvailable;
    } else if (font->GetFontStatus() == kSubstituteOfOtherFamily) {
        reason = kNotAvailable;
    } else if (mCheckPermissions && !font->IsInstalledFontAvailable() && font->IsEmbedded() &&
               !font->IsUseAllowed(kEditableUse)) {
        reason = kNotPermitted;
    }
    mVerdicts[font] = std::make_pair(GSharedObject<GOFontResource>(font), reason);
    return reason < 0;
}

bool GOVChangeTextToOutlines::AcceptGlyph(GOTextIterator& glyphs, const GOPathSegments*& outline) {
    outline = glyphs.GetGlyphOutline();
    if (!outline)
        return false;
    return mOutlineNotdef || glyphs.GetImp().GetGlyphStatus() != changetexttooutlines::kNotdefStatus;
}

void GOVChangeTextToOutlines::ReportFailure(int32_t reason, GOFontResource* font) {
    SetConverted(false);
    if (!mFailure || !IsRecordEnabled(mFailure))
        return;
    // One instance of the text carries the reason and the font's name.
    AddInstance(mFailure);
    const GName reasonKey("Reason");
    if (IsKeyEnabled(mFailure, reasonKey))
        AddValue(mFailure, reasonKey, GrValueRef(new GrValueStringID(reason)));
    const GName key("FontName");
    if (font && IsKeyEnabled(mFailure, key)) {
        GString name;
        font->GetFontName(name, true);
        AddValue(mFailure, key, GrValueRef(new GrValueString(name)));
    }
}

int32_t GOVChangeTextToOutlines::ChangeText(GOText* text) {
    using namespace changetexttooutlines;
    if (!text || mPairLists.empty())
        return 0;
    GOFontResource* font = text->GetFontResource();
    int32_t reason = kConvertible;
    if (!TestFont(font, reason)) {
        if (reason > 0)
            ReportFailure(reason, font);
        return 0;
    }
    GOGraphicsState state;
    text->FillGraphicsState(state);
    const int32_t mode = state.GetTextRenderMode();
    state.SetFillMode(RenderModeFills(mode) ? 2 : 0);
    state.SetStroked(RenderModeStrokes(mode));
    if (state.GetFlatness() > 1.0)
        state.SetFlatness(1.0);
    std::vector<std::unique_ptr<GOPath>> paths;
    GOTextIterator glyphs = text->CreateTextIterator();
    bool accepted = true;
    while (accepted && glyphs.Next()) {
        const GOPathSegments* outline = nullptr;
        if (!AcceptGlyph(glyphs, outline)) {
            accepted = false;
            if (!outline)
                ReportFailure(kCorruptFont, font);
            break;
        }
        if (outline->CountSegments() == 0)
            continue;
        auto path = std::make_unique<GOPath>(state, *outline, OutlineMatrix(*font, glyphs));
        path->SetMarkedContentState(text->GetMarkedContentState());
        path->SetCompatibilityLevel(text->GetCompatibilityLevel());
        paths.push_back(std::move(path));
    }
    if (accepted && glyphs.GetImp().HasInvalidCodes()) {
        ReportFailure(kUnsplittable, font);
        accepted = false;
    }
    if (!accepted) {
        while (!paths.empty())
            paths.pop_back();
        return 0;
    }
    for (std::unique_ptr<GOPath>& path : paths)
        mPairLists.back().emplace_back(text, std::move(path));
    SetConverted(true);
    if (mSuccess)
        AddInstance(mSuccess);
    mTextsToDelete.push_back(text);
    return 3;
}

void GOVChangeTextToOutlines::PushPairList() {
    mPairLists.emplace_back();
}

void GOVChangeTextToOutlines::FlushPairList(GOContent* content) {
    if (!mPairLists.empty()) {
        for (auto& pair : mPairLists.back()) {
            pair.second->SetUserFlags(changetexttooutlines::kLastAddedFlag);
            if (content)
                content->InsertRelative(pair.first, std::move(pair.second), true);
        }
        mPairLists.pop_back();
    }
    for (size_t i = mTextsToDelete.size(); i-- > 0;) {
        GOText* text = mTextsToDelete[i];
        if (content && text->GetOwnerContent() == content) {
            mTextsToDelete.erase(mTextsToDelete.begin() + std::ptrdiff_t(i));
            content->Delete(text);
        }
    }
}

void GOVChangeTextToOutlines::EnterContent(GOContent* content) {
    GOVDefaultChange::EnterContent(content);
    PushPairList();
}

void GOVChangeTextToOutlines::LeaveContent(GOContent* content) {
    FlushPairList(content);
    GOVDefaultChange::LeaveContent(content);
}

void GOVChangeTextToOutlines::EnterPageContent(GOPageContent* content) {
    GOVDefaultChange::EnterPageContent(content);
    PushPairList();
}

void GOVChangeTextToOutlines::LeavePageContent(GOPageContent* content) {
    FlushPairList(content);
    GOVDefaultChange::LeavePageContent(content);
}

void GOVChangeTextToOutlines::EnterFormContent(GOFormContent* content) {
    GOVDefaultChange::EnterFormContent(content);
    PushPairList();
}

void GOVChangeTextToOutlines::LeaveFormContent(GOFormContent* content) {
    FlushPairList(content);
    GOVDefaultChange::LeaveFormContent(content);
}

void GOVChangeTextToOutlines::EnterType3GlyphContent(GOType3GlyphContent* content) {
    GOVDefaultChange::EnterType3GlyphContent(content);
    PushPairList();
}

void GOVChangeTextToOutlines::LeaveType3GlyphContent(GOType3GlyphContent* content) {
    FlushPairList(content);
    GOVDefaultChange::LeaveType3GlyphContent(content);
}

void GOVChangeTextToOutlines::EnterTilingPatternContent(GOTilingPatternContent* content) {
    GOVDefaultChange::EnterTilingPatternContent(content);
    PushPairList();
}

void GOVChangeTextToOutlines::LeaveTilingPatternContent(GOTilingPatternContent* content) {
    FlushPairList(content);
    GOVDefaultChange::LeaveTilingPatternContent(content);
}

GSharedObject<GOClipPath> GOVChangeTextToOutlines::BuildClipPath(GOClipText& clipText) {
    using namespace changetexttooutlines;
    GOFontResource* font = clipText.GetFontResource();
    int32_t reason = kConvertible;
    if (!TestFont(font, reason)) {
        if (reason > 0)
            ReportFailure(reason, font);
        return GSharedObject<GOClipPath>();
    }
    GOPathSegments all;
    bool any = false;
    GOTextIterator glyphs = clipText.CreateTextIterator();
    while (glyphs.Next()) {
        const GOPathSegments* outline = nullptr;
        if (!AcceptGlyph(glyphs, outline))
            return GSharedObject<GOClipPath>();
        if (outline->CountSegments() == 0)
            continue;
        GOPathSegments glyph(*outline);
        glyph.Transform(OutlineMatrix(*font, glyphs));
        glyph.Transform(clipText.GetMatrix());
        all.Append(glyph);
        any = true;
    }
    if (glyphs.GetImp().HasInvalidCodes()) {
        ReportFailure(kUnsplittable, font);
        return GSharedObject<GOClipPath>();
    }
    GSharedObject<GOClipPath> clip(any ? new GOClipPath(all) : new GOClipPath());
    if (!any)
        clip->AddSubPath(new GOSubPath());
    clip->SetFillRule(kNonzeroRule);
    clip->SetMarkedContentState(clipText.GetMarkedContentState());
    clip->SetCompatibilityLevel(clipText.GetCompatibilityLevel());
    clip->SetOwnerContent(clipText.GetOwnerContent());
    return clip;
}

int32_t GOVChangeTextToOutlines::ChangeClipText(GOClipText* clipText) {
    if (!clipText)
        return 0;
    if (mGroupDepth > 0) {
        if (mGroupClipPaths.empty() || mGroupClipPaths.back().IsNull())
            return 0;
        const GSharedObject<GOClipPath> glyphs = BuildClipPath(*clipText);
        if (glyphs.IsNull()) {
            mGroupClipPaths.back() = GSharedObject<GOClipPath>();
            return 0;
        }
        GOClipPath& target = *mGroupClipPaths.back();
        while (glyphs->GetSubPathCount() > 0)
            target.AddSubPath(glyphs->RemoveSubPathAt(0));
        return 0;
    }
    const GSharedObject<GOClipPath> clip = BuildClipPath(*clipText);
    if (clip.IsNull())
        return 0;
    SetConverted(true);
    if (mSuccess)
        AddInstance(mSuccess);
    clip->SetUserFlags(changetexttooutlines::kLastAddedFlag);
    GetProcessingStrategy().FirstVisitOfClipChange(clipText, clip.Get(), false);
    return 3;
}

void GOVChangeTextToOutlines::EnterTextClippingGroup(GOTextClippingGroup* group) {
    GOVDefaultChange::EnterTextClippingGroup(group);
    ++mGroupDepth;
    const int32_t count = group ? group->GetMemberCount() : 0;
    int32_t selected = 0;
    bool all = count > 0;
    GOFontResource* unselectedFont = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        auto* member = dynamic_cast<GOClipText*>(group->GetMember(i));
        if (member && member->IsSelected()) {
            ++selected;
            continue;
        }
        if (all && member && selected == i)
            unselectedFont = member->GetFontResource();
        all = false;
    }
    if (all) {
        GSharedObject<GOClipPath> clip(new GOClipPath());
        clip->SetFillRule(changetexttooutlines::kNonzeroRule);
        clip->SetMarkedContentState(group->GetMember(0)->GetMarkedContentState());
        clip->SetCompatibilityLevel(group->GetCompatibilityLevel());
        clip->SetOwnerContent(group->GetOwnerContent());
        clip->SetUserFlags(changetexttooutlines::kLastAddedFlag);
        mGroupClipPaths.push_back(clip);
        return;
    }
    mGroupClipPaths.push_back(GSharedObject<GOClipPath>());
    if (selected > 0)
        ReportFailure(kPartialClip, unselectedFont);
}

void GOVChangeTextToOutlines::LeaveTextClippingGroup(GOTextClippingGroup* group) {
    --mGroupDepth;
    if (!mGroupClipPaths.empty()) {
        const GSharedObject<GOClipPath> clip = mGroupClipPaths.back();
        mGroupClipPaths.pop_back();
        if (!clip.IsNull()) {
            SetConverted(true);
            if (mSuccess)
                AddInstance(mSuccess);
            GetProcessingStrategy().FirstVisitOfClipChange(group, clip.Get(), false);
        }
    }
    GOVDefaultChange::LeaveTextClippingGroup(group);
}

void CreateChangeTextToOutlines(GOVisitorRegistration&) {
    Register(new GOVChangeTextToOutlines());
}
