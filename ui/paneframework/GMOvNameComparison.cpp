/*
 * Translates between the index of a comparison combo box and the two bool settings a visitor
 * stores for it. IndexOf and FlagsOf are inverses for the indexes 0 to 3, and WriteFlags goes
 * through FlagsOf, so the meaning of an index is fixed in those two functions.
 */
#include "ui/paneframework/GMOvNameComparison.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>

namespace namecomparison {

namespace {

// "equals", "does not equal", "contains", "does not contain".
constexpr int32_t kFirstComparisonText = 492154;
// Bounds both the items created and the indexes FlagsOf accepts.
constexpr int32_t kComparisonCount = 4;

} // namespace

// Item i shows text 492154 + i, so the texts have to keep the order that IndexOf and FlagsOf
// assume.
QComboBox* CreateComparisonComboBox(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("NameComparison"));
    for (int32_t i = 0; i < kComparisonCount; ++i)
        combo->insertItem(combo->count(), GetLocalizedQString(kFirstComparisonText + i));
    return combo;
}

// "does not contain" has both flags set: 1 + 2 x 1 = 3. "contains" alone gives 2 and "does not
// equal" gives 1.
int32_t IndexOf(bool subString, bool negated) {
    return int32_t(negated) + 2 * int32_t(subString);
}

// Index 3 gives substring (3 >= 2) and negated (3 % 2 is 1). The range check comes first, so -1,
// the index of a combo box without a selection, clears both flags.
void FlagsOf(int32_t index, bool& subString, bool& negated) {
    const bool known = index >= 0 && index < kComparisonCount;
    subString = known && index >= 2;
    negated = known && index % 2 == 1;
}

bool ReadBoolSetting(const GOVisitorBase* visitor, const GBuffer& key) {
    // Kept in a local because value points into the held object and has to stay valid until it is
    // copied out.
    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(key) : GSharedObject<GValueImp>();
    const bool* value = GetValueAs<bool>(held.Get());
    if (!value)
        throw GSimpleException(GException::kGeneral);
    return *value;
}

// A null visitor makes this a no-op. Both flags are written each time, so no flag of the previous
// comparison is left behind: going from index 3 to 0 writes false twice.
void WriteFlags(GOVisitorBase* visitor, int32_t index, const GBuffer& subStringKey,
                const GBuffer& negatedKey) {
    if (!visitor)
        return;
    bool subString = false;
    bool negated = false;
    FlagsOf(index, subString, negated);
    visitor->SetSetting(subStringKey,
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(subString)));
    visitor->SetSetting(negatedKey, GSharedObject<GValueImp>(new GConcreteValueImp<bool>(negated)));
}

} // namespace namecomparison
