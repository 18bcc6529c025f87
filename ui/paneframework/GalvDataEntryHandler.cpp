/*
 * Moves one setting between a visitor and a line edit, with the type of the stored value choosing
 * the conversion. ReadFromVisitor tries the value against six types and shows the one that fits.
 * WriteToVisitor asks for the type again on each edit and stores a value of that same type, so
 * typing does not turn a number setting into text. Connect uses the type too, to choose which kind
 * of variable the field offers.
 */
#include "ui/paneframework/GalvDataEntryHandler.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GRange.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvVariableHookup.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QLocale>

namespace {

// The variable kinds a field offers: text-like settings take String variables, numbers Number.
constexpr int32_t kStringVariables = 2;
constexpr int32_t kNumberVariables = 0;

// T decides the type code that SettingType reports at the next edit, so it must match the type the
// setting already has.
template <typename T>
GSharedObject<GValueImp> MakeValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Fixed notation keeps exponents out of the field. Without a GQUIDoubleValidator, or with no
// validator at all, four decimals are shown: 2.5 gives "2.5000".
QString DoubleText(double value, const QValidator* validator) {
    if (const auto* numbers = dynamic_cast<const GQUIDoubleValidator*>(validator)) {
        QString text = QString::number(value, 'f', numbers->GetDecimals());
        numbers->fixup(text);
        return text;
    }
    return QString::number(value, 'f', 4);
}

} // namespace

GalvDataEntryHandler::GalvDataEntryHandler(const GBuffer& key, GvvLineEditWithVariable* lineEdit,
                                           GEncoding* encoding)
    : GalvPaneHandler(key, lineEdit), mLineEdit(lineEdit), mEncoding(encoding) {}

GalvDataEntryHandler::~GalvDataEntryHandler() = default;

GEncoding* GalvDataEntryHandler::Encoding() const {
    return mEncoding ? mEncoding : GAsciiEncodingGet();
}

void GalvDataEntryHandler::Connect(GMOvVisitorPane* pane) {
    ConnectVariableWidget(pane, GetKey(), mLineEdit, mLineEdit, mLineEdit);
    switch (SettingType(pane->GetVisitor())) {
    case GConcreteValueImp<GBuffer>::kType:
    case GConcreteValueImp<GRange>::kType:
    case GConcreteValueImp<GString>::kType:
    case GConcreteValueImp<GPathName>::kType:
        mLineEdit->SetResultType(kStringVariables);
        break;
    case GConcreteValueImp<int32_t>::kType:
    case GConcreteValueImp<double>::kType:
        mLineEdit->SetResultType(kNumberVariables);
        break;
    // A null visitor or a key that holds nothing gives -1 and ends here, leaving the field's
    // result type untouched.
    default:
        break;
    }
    // textChanged also fires on setText, so the field has to be filled before this connection; a
    // later ReadFromVisitor would send its own text back as an edit.
    QObject::connect(mLineEdit, SIGNAL(textChanged(const QString&)), pane,
                     SLOT(VisitorNeedsUpdate()), kUniqueConnection);
}

void GalvDataEntryHandler::ReadFromVisitor(GOVisitorBase* visitor) {
    if (!visitor)
        return;
    // Held in a local so that the pointers taken from it below stay valid through the whole chain.
    const GSharedObject<GValueImp> value = visitor->GetSetting(GetKey());
    const GValueImp* held = value.Get();
    if (const GBuffer* bytes = GetValueAs<GBuffer>(held)) {
        mLineEdit->setText(QStringFromGString(GString(*bytes, Encoding(), false)));
    } else if (const GRange* range = GetValueAs<GRange>(held)) {
        GString text;
        range->ToText(text, 0, GString(","), GString("-"));
        mLineEdit->setText(QStringFromGString(text));
    } else if (const GString* text = GetValueAs<GString>(held)) {
        mLineEdit->setText(QStringFromGString(*text));
    } else if (const int32_t* number = GetValueAs<int32_t>(held)) {
        mLineEdit->setText(QString::number(*number, 10));
    } else if (const double* real = GetValueAs<double>(held)) {
        mLineEdit->setText(DoubleText(*real, mLineEdit->validator()));
    } else if (const GPathName* path = GetValueAs<GPathName>(held)) {
        mLineEdit->setText(QStringFromGPathName(*path));
    }
}

void GalvDataEntryHandler::WriteToVisitor(GOVisitorBase* visitor) {
    if (!visitor)
        return;
    const QString shown = mLineEdit->text();
    const GString text = GStringFromQString(shown, false);
    // An edit never creates a setting: if the key holds nothing, the type is -1 and no case
    // matches.
    switch (SettingType(visitor)) {
    case GConcreteValueImp<GBuffer>::kType:
        visitor->SetSetting(GetKey(), MakeValue(text.Encode(Encoding())));
        break;
    case GConcreteValueImp<GRange>::kType: {
        GRange range;
        range.Parse(text);
        visitor->SetSetting(GetKey(), MakeValue(range));
        break;
    }
    case GConcreteValueImp<GString>::kType:
        visitor->SetSetting(GetKey(), MakeValue(text));
        break;
    case GConcreteValueImp<int32_t>::kType: {
        bool ok = false;
        // " 12 " gives 12. An empty field, "12a" or a number too large for int32_t fails to parse
        // and is stored as 0.
        const int32_t number = shown.trimmed().toInt(&ok, 10);
        visitor->SetSetting(GetKey(), MakeValue<int32_t>(ok ? number : 0));
        break;
    }
    case GConcreteValueImp<double>::kType: {
        bool ok = false;
        // The C locale reads a point as the decimal sign whatever the user's locale, matching
        // QString::number on the way out. Half-typed input such as "-" is stored as 0.0.
        const double real = QLocale::c().toDouble(shown.trimmed(), &ok);
        visitor->SetSetting(GetKey(), MakeValue<double>(ok ? real : 0.0));
        break;
    }
    case GConcreteValueImp<GPathName>::kType: {
        GPathName path;
        path.SetNativePath(text);
        visitor->SetSetting(GetKey(), MakeValue(path));
        break;
    }
    default:
        break;
    }
}
