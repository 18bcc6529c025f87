/*
 * Leaves the judging to a regular-expression validator and adds only the repair: "007" is
 * acceptable, "0" and an empty field are intermediate, and "-1" is invalid.
 */
#include "ui/paneframework/widgets/GQUIStrictlyPositiveIntValidator.h"

#include <QRegExp>

GQUIStrictlyPositiveIntValidator::GQUIStrictlyPositiveIntValidator(QObject* parent)
    : QValidator(parent),
      mPattern(QRegExp(QStringLiteral("\\s*\\+?0*[1-9][0-9]*\\s*"), Qt::CaseSensitive)) {}

GQUIStrictlyPositiveIntValidator::~GQUIStrictlyPositiveIntValidator() = default;

QValidator::State GQUIStrictlyPositiveIntValidator::validate(QString& text, int& position) const {
    return mPattern.validate(text, position);
}

void GQUIStrictlyPositiveIntValidator::fixup(QString& text) const {
    text = QStringLiteral("1");
}
