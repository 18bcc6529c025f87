/*
 * Decides which nodes of a database tree are shown and keeps the search settings behind that
 * decision. Setters that change a value mark the tool modified and notify observers, who can then
 * ask AcceptsNode again. The search text is split into words once, when it is set or loaded, and
 * each node is tested against those words. Hidden folders are checked before the search and
 * override it.
 */
#include "filemanager/GfmtFilter.h"

#include "core/containers/GTreeNode.h"
#include "core/encodings/GEncoding.h"
#include "core/settings/GPreferences.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmRenamedFiles.h"
#include "filemanager/GfmtMounting.h"

#include <string>

namespace {

// Links may point at links; a chain longer than any real tree is a loop.
constexpr int32_t kMaxLinkHops = 256;

GString FromUtf8(const std::string& text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

// Only the text is lower-cased here; the word must be lower case already, as ParseSearchWords
// leaves it.
bool Contains(const GString& text, const GString& word) {
    GString lower(text);
    lower.ToLower();
    return lower.Find(word, 0) >= 0;
}

} // namespace

GfmtFilter::GfmtFilter(GfmFileDatabase* database, GfmtMounting* mounting)
    : mDatabase(database), mMounting(mounting), mSearchOptions(kSearchName),
      mShowEmptyMainCategories(true) {}

GfmtFilter::GfmtFilter(const GfmtFilter& other)
    : GfmtToolBase(), GSubjectT<>(), mDatabase(other.mDatabase), mMounting(other.mMounting),
      mSearchOptions(kSearchName), mShowEmptyMainCategories(other.mShowEmptyMainCategories),
      mHiddenFolders(other.mHiddenFolders) {}

GfmtFilter::~GfmtFilter() = default;

void GfmtFilter::SetSearchText(const GString& text) {
    if (text == mSearchText)
        return;
    mSearchText = text;
    // The words must match the new text before observers are told, since they may query the filter
    // at once.
    ParseSearchWords();
    SetModified();
    Notify(kChanged);
}

void GfmtFilter::SetSearchOptions(int32_t mask) {
    if (mask == mSearchOptions)
        return;
    mSearchOptions = mask;
    SetModified();
    Notify(kChanged);
}

void GfmtFilter::SetHistory(const GTable<GString>& history) {
    mHistory = history;
}

void GfmtFilter::SetShowEmptyMainCategories(bool show) {
    if (show == mShowEmptyMainCategories)
        return;
    mShowEmptyMainCategories = show;
    SetModified();
    Notify(kChanged);
}

// Hiding a folder replaces hidden entries inside it: with A/B hidden, hiding A leaves just A.
// Showing A removes both A and A/B, but showing A/B while only A is hidden changes nothing and
// notifies nobody.
void GfmtFilter::HideFolder(const GPathName& path, bool unhide) {
    bool removed = false;
    // Runs backwards because removing an entry shifts those after it.
    for (int32_t i = mHiddenFolders.GetCount() - 1; i >= 0; --i) {
        if (mHiddenFolders[i].IsSameOrInside(path)) {
            mHiddenFolders.RemoveAt(i);
            removed = true;
        }
    }
    if (unhide && !removed)
        return;
    if (!unhide)
        mHiddenFolders.Append(path);
    Notify(kChanged);
}

bool GfmtFilter::IsFolderShown(const GPathName& path) const {
    for (int32_t i = 0; i < mHiddenFolders.GetCount(); ++i) {
        if (path.IsSameOrInside(mHiddenFolders[i]))
            return false;
    }
    return true;
}

void GfmtFilter::ParseSearchWords() {
    mSearchWords.RemoveAll();
    if (mSearchText.IsEmpty())
        return;
    GString lower(mSearchText);
    lower.ToLower();
    // Every separator and quote is ASCII, so the UTF-8 form splits where the UTF-16 form does.
    const std::string text = GString::ToStdString(lower, GUtf8EncodingGet());
    std::string word;
    const auto flush = [&](std::string& piece) {
        if (!piece.empty())
            mSearchWords.Append(FromUtf8(piece));
        piece.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == ',' || c == ';') {
            flush(word);
        } else if (c == '"' || c == '\'') {
            // A quote ends the word before it and takes everything up to the same quote character,
            // or to the end of the text if there is none. The text Foo, "Bar baz" gives foo and
            // bar baz; don't stop gives don and t stop.
            flush(word);
            const size_t close = text.find(c, i + 1);
            std::string phrase =
                text.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            flush(phrase);
            i = close == std::string::npos ? text.size() : close;
        } else {
            word += c;
        }
    }
    flush(word);
}

bool GfmtFilter::AcceptsNode(GTreeNode* node, bool skipSearch) {
    return AcceptsNodeWithin(node, skipSearch, 0);
}

// The hop count grows only when a link is followed, not when descending into children, so it
// bounds link chains and not tree depth.
bool GfmtFilter::AcceptsNodeWithin(GTreeNode* node, bool skipSearch, int32_t hops) {
    if (!node)
        return false;
    if (!node->GetParent())
        return true;
    const GfmFileBase* entry = EntryOfNode(node);
    if (!entry || !IsFolderShown(entry->GetPathName()))
        return false;
    // Top-level folders and mount points are settled here without the search, so they stay visible
    // even when nothing in them matches.
    const bool topLevel = !node->GetParent()->GetParent();
    if (topLevel || (mMounting && mMounting->IsMountPoint(entry->GetPathName())))
        return mShowEmptyMainCategories || node->GetChildren().GetCount() > 0;
    if (!skipSearch && mSearchWords.GetCount() > 0) {
        // A folder passes as soon as one child does, at any depth; its own name is not searched.
        if (entry->GetEntryKind() == GfmFileBase::kCollection) {
            for (int32_t i = 0; i < node->GetChildren().GetCount(); ++i) {
                if (AcceptsNodeWithin(node->GetChildren()[i], false, hops))
                    return true;
            }
            return false;
        }
        // With search words in force links are rejected here, so the code below follows them only
        // when no search applies.
        if (entry->GetEntryKind() != GfmFileBase::kSingle)
            return false;
        return MatchesSearch(node);
    }
    if (entry->GetEntryKind() != GfmFileBase::kLink)
        return true;
    if (hops >= kMaxLinkHops)
        return false;
    const GPathName& original = static_cast<const GfmFileLink*>(entry)->GetOriginal();
    GTreeNode* target = mDatabase ? mDatabase->NodeForPath(original, false) : nullptr;
    if (target)
        return AcceptsNodeWithin(target, skipSearch, hops + 1);
    // A link whose target has no node in the database is still shown, unless the target's path
    // lies in a hidden folder.
    return IsFolderShown(original);
}

// One word found in one enabled text is enough: the words red and blue accept a name holding only
// blue. Texts whose option is off stay empty and are skipped.
bool GfmtFilter::MatchesSearch(GTreeNode* node) const {
    const GfmFileBase* entry = EntryOfNode(node);
    GString attributes[4];
    if (mSearchOptions & kSearchName) {
        if (!GfmRenamedFiles::Instance().GetDisplayName(entry->GetPathName(), attributes[0]))
            entry->GetName(attributes[0]);
    }
    if (mSearchOptions & kSearchAuthor)
        entry->GetAuthor(attributes[1]);
    if (mSearchOptions & kSearchCompany)
        entry->GetCompany(attributes[2]);
    if (mSearchOptions & kSearchDescription)
        entry->GetDescription(attributes[3]);
    for (int32_t w = mSearchWords.GetCount() - 1; w >= 0; --w) {
        for (const GString& attribute : attributes) {
            if (!attribute.IsEmpty() && Contains(attribute, mSearchWords[w]))
                return true;
        }
    }
    return false;
}

// A missing preference leaves the current value. The words are not stored, so they are rebuilt
// from the text before observers hear of the change.
void GfmtFilter::LoadState() {
    if (HasPreference(GetGroup(), "String"))
        GetPreferenceValueInto(GetGroup(), "String", mSearchText);
    if (HasPreference(GetGroup(), "Options"))
        GetPreferenceInt(GetGroup(), "Options", mSearchOptions);
    if (HasPreference(GetGroup(), "ShowEmptyMainCategories"))
        mShowEmptyMainCategories = GetPreferenceBool(GetGroup(), "ShowEmptyMainCategories");
    ReadStringList("History", mHistory);
    ParseSearchWords();
    Notify(kChanged);
}

void GfmtFilter::SaveState() {
    SetPreference(GetLevel(), GetGroup(), "String", mSearchText);
    SetPreferenceInt(GetLevel(), GetGroup(), "Options", mSearchOptions);
    WriteStringList("History", mHistory);
    SetPreferenceBool(GetLevel(), GetGroup(), "ShowEmptyMainCategories", mShowEmptyMainCategories);
}
