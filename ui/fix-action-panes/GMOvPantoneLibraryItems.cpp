/*
 * Builds popup items and index-to-value maps for colour library definitions and for remappings
 * between two libraries. Both fill functions take the same path: read the stored value from the
 * visitor, load the installed libraries, list what they offer, look for the stored value in that
 * list, and then add the entries. Text and value are entered together under the popup index, which
 * keeps the two in step. Filling can also change the visitor, because a missing or incomplete
 * choice is replaced by the first offer and committed.
 */
#include "ui/fix-action-panes/GMOvPantoneLibraryItems.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibraries.h"
#include "graphics/colour/GCLibraryValues.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>
#include <QString>

#include <algorithm>
#include <vector>

bool operator==(const GCLibraryColorName& a, const GCLibraryColorName& b) {
    return a.IsEqual(b);
}

bool operator==(const GCLibraryRemapPair& a, const GCLibraryRemapPair& b) {
    return a.IsEqual(b);
}

namespace {

constexpr int32_t kLibraryCMYKText = 472457;
constexpr int32_t kLibraryLabText = 472468;
constexpr int32_t kLibraryMatchText = 5204681;

// The leading space keeps the two words apart: "Sample uncoated" contains "coated" but not "
// coated", so it is not mistaken for a coated library.
const QString kLibraryCoatedWord = QStringLiteral(" coated");
const QString kLibraryUncoatedWord = QStringLiteral(" uncoated");

GCLibraryRemapPair EmptyLibraryMatch() {
    return GCLibraryRemapPair(GString(), 0, GString(), 0);
}

// Gives null without a visitor or without a value of type T, and the callers then keep their empty
// default. They copy the result at once, before WriteLibraryValue can replace the setting.
template <typename T>
const T* StoredLibraryValue(const GMOvVisitorPane& pane, const GBuffer& key) {
    const GOVisitorBase* visitor = pane.GetVisitor();
    return visitor ? GetValueAs<T>(visitor->GetSetting(key).Get()) : nullptr;
}

template <typename T>
void WriteLibraryValue(GMOvVisitorPane& pane, const GBuffer& key, const T& value) {
    if (GOVisitorBase* visitor = pane.GetVisitor())
        visitor->SetSetting(key, GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
    pane.CommitVisitorSettings();
}

// The edition and kind part of a match text: "Coated" or "Uncoated", then " CMYK" or " Lab".
QString LibraryEditionText(const QString& name, int32_t kind) {
    QString text = name.contains(kLibraryCoatedWord, Qt::CaseInsensitive)
                       ? QStringLiteral("Coated")
                       : QStringLiteral("Uncoated");
    // A kind other than these two adds nothing, which leaves just the edition word.
    if (kind == GCLibraryColorName::kAsCMYK)
        text += QLatin1Char(' ') + GetLocalizedQString(kLibraryCMYKText);
    else if (kind == GCLibraryColorName::kAsLab)
        text += QLatin1Char(' ') + GetLocalizedQString(kLibraryLabText);
    return text;
}

// Takes the name by value because remove edits the string in place. "Sample Coated Set" becomes
// "Sample Set": the space before the word goes with it, the one after it stays.
QString LibraryFamilyText(QString name) {
    int at = name.indexOf(kLibraryCoatedWord, 0, Qt::CaseInsensitive);
    if (at >= 0)
        return name.remove(at, kLibraryCoatedWord.size());
    at = name.indexOf(kLibraryUncoatedWord, 0, Qt::CaseInsensitive);
    if (at >= 0)
        return name.remove(at, kLibraryUncoatedWord.size());
    return name;
}

// Appends the items in key order: an item without text is a separator.
template <typename T>
void InsertLibraryItems(QComboBox& popup, const std::vector<std::pair<QString, T>>& entries,
                        GDict<int32_t, T>& items) {
    // The index is read before the insertion, while the count still equals the position of the new
    // item. Separators occupy an index too, so they also get a map entry.
    for (const auto& entry : entries) {
        const int index = popup.count();
        if (entry.first.isEmpty())
            popup.insertSeparator(index);
        else
            popup.addItem(entry.first);
        items.Set(index, entry.second);
    }
}

} // namespace

QString LibraryDefinitionText(const GCLibraryColorName& definition) {
    GString text;
    GCLibraryColorName::GetDisplayName(
        text, definition, GStringFromQString(GetLocalizedQString(kLibraryCMYKText), false),
        GStringFromQString(GetLocalizedQString(kLibraryLabText), false));
    return QStringFromGString(text);
}

QString LibraryMatchText(const GCLibraryRemapPair& match) {
    const QString from = QStringFromGString(match.GetFromLibrary());
    const QString to = QStringFromGString(match.GetToLibrary());
    // The three-argument form of arg replaces all placeholders in one pass, so a percent sign
    // followed by a digit in a library name is not taken for another placeholder.
    return GetLocalizedQString(kLibraryMatchText)
        .arg(LibraryFamilyText(from), LibraryEditionText(from, match.GetFromKind()),
             LibraryEditionText(to, match.GetToKind()));
}

bool FillLibraryDefinitionItems(GMOvVisitorPane& pane, const GBuffer& key, QComboBox& popup,
                                GDict<int32_t, GCLibraryColorName>& items) {
    GCLibraryColorName current;
    if (const GCLibraryColorName* stored = StoredLibraryValue<GCLibraryColorName>(pane, key))
        current = *stored;
    GCColorLibraries installed;
    installed.EnsureLoaded();
    GTable<GCLibraryColorName> keys;
    installed.ListLibraryKeys(keys);
    std::vector<GCLibraryColorName> sorted;
    for (int32_t i = 0; i < keys.GetCount(); ++i)
        sorted.push_back(keys[i]);
    // Sorting comes before the check below because the front element becomes the default when
    // nothing is stored.
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const GCLibraryColorName& a, const GCLibraryColorName& b) { return a.IsLess(b); });

    std::vector<std::pair<QString, GCLibraryColorName>> entries;
    const bool offered =
        std::any_of(sorted.begin(), sorted.end(),
                    [&current](const GCLibraryColorName& offer) { return offer.IsEqual(current); });
    if (!offered) {
        if (!current.GetLibraryName().IsEmpty()) {
            // A stored library that is no longer installed stays selectable above the others.
            entries.emplace_back(LibraryDefinitionText(current), current);
        } else if (!sorted.empty()) {
            // No library chosen yet: the first one is, and the action is told at once.
            WriteLibraryValue(pane, key, sorted.front());
        }
    }
    for (const GCLibraryColorName& offer : sorted)
        entries.emplace_back(LibraryDefinitionText(offer), offer);
    // Taken before the placeholder is added, since afterwards the list is no longer empty and the
    // answer would be true in every case.
    const bool shown = !entries.empty();
    if (!shown)
        entries.emplace_back(QString(), GCLibraryColorName());
    // Adds ordinary items directly, because InsertLibraryItems would turn the placeholder without
    // text into a separator.
    for (const auto& entry : entries) {
        items.Set(popup.count(), entry.second);
        popup.addItem(entry.first);
    }
    return shown;
}

bool FillLibraryMatchItems(GMOvVisitorPane& pane, const GBuffer& key, QComboBox& popup,
                           GDict<int32_t, GCLibraryRemapPair>& items) {
    GCLibraryRemapPair current = EmptyLibraryMatch();
    if (const GCLibraryRemapPair* stored = StoredLibraryValue<GCLibraryRemapPair>(pane, key))
        current = *stored;
    GCColorLibraries installed;
    installed.EnsureLoaded();
    std::vector<GCColorLibraryHandle> libraries;
    for (int32_t i = 0; i < installed.GetCount(); ++i)
        libraries.push_back(installed.GetAt(i));
    std::stable_sort(libraries.begin(), libraries.end(),
                     [](const GCColorLibraryHandle& a, const GCColorLibraryHandle& b) {
                         return a->GetName() < b->GetName();
                     });
    // The remappings are listed from a collection, so the sorted handles go into a second one that
    // holds them by name.
    GCColorLibraries byName;
    for (const GCColorLibraryHandle& library : libraries)
        byName.Append(library);
    GTable<GCLibraryRemapPair> matches;
    byName.ListRemapPairs(matches);

    std::vector<std::pair<QString, GCLibraryRemapPair>> entries;
    bool offered = false;
    for (int32_t i = 0; i < matches.GetCount() && !offered; ++i)
        offered = matches[i].IsEqual(current);
    if (!offered) {
        // Both names are needed to keep a stored remapping; with one of them empty the first offer
        // takes its place.
        if (!current.GetFromLibrary().IsEmpty() && !current.GetToLibrary().IsEmpty()) {
            entries.emplace_back(LibraryMatchText(current), current);
            entries.emplace_back(QString(), EmptyLibraryMatch());
        } else if (matches.GetCount() > 0) {
            WriteLibraryValue(pane, key, matches[0]);
        }
    }
    // Starts empty so that no separator comes before the first offer; the one after a stored
    // remapping has already been added above.
    QString previousFamily;
    for (int32_t i = 0; i < matches.GetCount(); ++i) {
        const QString text = LibraryMatchText(matches[i]);
        // Recovers the family from the finished text: "Sample Set (Coated CMYK to Uncoated Lab)"
        // gives "Sample Set". Without " (" the index is -1, and left then returns the whole text.
        const QString family = text.left(text.indexOf(QStringLiteral(" (")));
        // Compares with the previous entry alone, so a family whose remappings are not adjacent
        // would appear in several blocks.
        if (!previousFamily.isEmpty() && family != previousFamily)
            entries.emplace_back(QString(), EmptyLibraryMatch());
        entries.emplace_back(text, matches[i]);
        previousFamily = family;
    }
    const bool shown = !entries.empty();
    if (!shown)
        entries.emplace_back(QString(), EmptyLibraryMatch());
    InsertLibraryItems(popup, entries, items);
    return shown;
}
