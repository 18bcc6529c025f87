/*
 * Shows three integer settings as one dotted version text and splits the typed text back into them
 * on each change. The constructor reads the revisions, composes the text and only then connects
 * the change slot, so filling the field writes nothing back. Negative markers stand for parts
 * without a number, and the composing and splitting code must agree on them.
 */
#include "ui/check-action-panes/GMOvCheckICCProfileVersion.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckICCProfileVersionLabel = 494010;
constexpr int kCheckICCProfileVersionFieldWidth = 80;
const char* const kCheckICCProfileVersionKeys[] = {"MajorRevision", "MinorRevision",
                                                   "BugFixRevision"};
// A part not typed, and a part typed that is not a number.
constexpr int32_t kCheckICCProfileVersionAbsent = -1;
constexpr int32_t kCheckICCProfileVersionNotANumber = -2;

// Reads one revision for the constructor and throws if the stored value is not an int32_t, so the
// field is not filled from a wrong type.
int32_t CheckICCProfileVersionRevision(const GOVisitorBase* visitor, const char* key) {
    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(GBuffer(key)) : GSharedObject<GValueImp>();
    const int32_t* value = GetValueAs<int32_t>(held.Get());
    if (!value)
        throw GSimpleException(GException::kGeneral);
    return *value;
}

// At least one byte, each a decimal digit.
bool CheckICCProfileVersionIsDecimalDigits(const GBuffer& piece) {
    if (piece.Length() == 0)
        return false;
    for (int32_t i = 0; i < piece.Length(); ++i) {
        // Signs and spaces fail this test too. A typed "-1" therefore becomes -2 and can't be
        // mistaken for the marker of an absent part.
        if (piece.Data()[i] < '0' || piece.Data()[i] > '9')
            return false;
    }
    return true;
}

// The digits are tested before the conversion, so that text such as "2x" gives the marker and not
// a partly read number.
int32_t CheckICCProfileVersionPart(const GBuffer& piece) {
    return CheckICCProfileVersionIsDecimalDigits(piece) ? piece.ToInt()
                                                        : kCheckICCProfileVersionNotANumber;
}

// "4.2.1"; a part not typed is left out at the end and "#" elsewhere, a part that is not a
// number is "#".
QString CheckICCProfileVersionText(int32_t major, int32_t minor, int32_t bugFix) {
    QString text = QString::number(major);
    // With both later parts absent the major revision stands alone: 4, -1, -1 gives "4".
    if (minor == kCheckICCProfileVersionAbsent && bugFix == kCheckICCProfileVersionAbsent)
        return text;
    // An absent minor revision still needs a place when a bug-fix part follows, or that part would
    // be read as the minor one: 4, -1, 3 gives "4.#.3".
    text += minor >= 0 ? QLatin1Char('.') + QString::number(minor) : QStringLiteral(".#");
    // Only -1 adds nothing here: 4, 2, -1 gives "4.2", while 4, 2, -2 gives "4.2.#".
    if (bugFix >= 0)
        text += QLatin1Char('.') + QString::number(bugFix);
    else if (bugFix < kCheckICCProfileVersionAbsent)
        text += QStringLiteral(".#");
    return text;
}

} // namespace

GMOvCheckICCProfileVersion::GMOvCheckICCProfileVersion(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mVersion(new GvvLineEditWithVariable(this)) {
    mVersion->setObjectName(QStringLiteral("Version"));
    mVersion->setFixedWidth(kCheckICCProfileVersionFieldWidth);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kCheckICCProfileVersionLabel), this));
    row->addWidget(mVersion);
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    int32_t revisions[3];
    for (int32_t i = 0; i < 3; ++i)
        revisions[i] = CheckICCProfileVersionRevision(GetVisitor(), kCheckICCProfileVersionKeys[i]);
    mVersion->setText(CheckICCProfileVersionText(revisions[0], revisions[1], revisions[2]));
    connect(mVersion, SIGNAL(textChanged(QString)), this,
            SLOT(ICCVersionDataEntryTextChanged(QString)));
}

GMOvCheckICCProfileVersion::~GMOvCheckICCProfileVersion() = default;

void GMOvCheckICCProfileVersion::ICCVersionDataEntryTextChanged(const QString& /*inText*/) {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    const QByteArray ascii = mVersion->text().toLatin1();
    GTable<GBuffer> pieces;
    GBuffer(ascii.constData(), int32_t(ascii.size())).Split(GBuffer("."), pieces, true);
    // An empty text is one empty piece.
    if (pieces.GetCount() == 0)
        pieces.Append(GBuffer());
    const int32_t count = pieces.GetCount();
    // The later parts start as absent, so "4" gives 4, -1, -1 and "4.x" gives 4, -2, -1.
    int32_t revisions[3] = {CheckICCProfileVersionPart(pieces[0]), kCheckICCProfileVersionAbsent,
                            kCheckICCProfileVersionAbsent};
    if (count > 1) {
        revisions[1] = CheckICCProfileVersionPart(pieces[1]);
        if (count == 3)
            revisions[2] = CheckICCProfileVersionPart(pieces[2]);
        else if (count > 3)
            revisions[2] = kCheckICCProfileVersionNotANumber;
    }
    // The three settings are written on every change, including absent parts. Shortening "4.2.1"
    // to "4.2" thus replaces the old bug-fix revision with -1.
    for (int32_t i = 0; i < 3; ++i)
        visitor->SetSetting(GBuffer(kCheckICCProfileVersionKeys[i]),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(revisions[i])));
    // One commit after the loop covers the three revisions together, so no commit is made here
    // with only some of them updated.
    CommitVisitorSettings();
}
