#include "ui/actionlisteditor/GmvVariablesOverviewPane.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "ui/GQUIMessageText.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvSelectVariableWindow.h"
#include "ui/variableviews/GvvVariableResultPane.h"
#include "variables/GvValue.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableEngine.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetChecker.h"

#include <QFormLayout>
#include <QLabel>

#include <algorithm>
#include <memory>

namespace {

const char* const kRedLabel = "QLabel { color : red; }";
const char* const kPlainLabel = "QLabel { }";
constexpr int kResultPaneWidth = 120;

GTable<GString> ReferencedNames(const GvVariableSetChecker& checker, const GString& name,
                                bool transitive) {
    GTable<GString> names;
    try {
        checker.GetReferencedVariables(name, names, transitive);
    } catch (const GException&) {
        names.RemoveAll();
    }
    return names;
}

} // namespace

void GmvVariablesOverviewPane::RegisterTexts() {
    static const GStringTableBuiltInEntry entries[] = {
        {11020416, "Some of the Variables used in this configuration generated a failure. Please "
                   "apply the correct Variable Set or provide missing values to continue."},
        {11020419, "<b>Variable name</b><br />%1"},
        {11020420, "<b>Variable name</b><br />%1<br /><br /><b>Variable description</b><br />%2"},
        {11020421, "<b>Error message</b><br />%1<br /><br /><b>Variable name</b><br />%2"},
        {11020422, "<b>Error message</b><br />%1<br /><br /><b>Variable name</b><br />%2<br /><br "
                   "/><b>Variable description</b><br />%3"},
        {11020423, "Ostrivo Brenvo Preflight"},
        {11020424, "<b>Variable description</b><br />%1"},
        {11020425, "<b>Error message</b><br />%1"},
        {11020426, "<b>Error message</b><br />%1<br /><br /><b>Variable description</b><br />%2"},
        {11020427, "Show all variables"},
    };
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", entries,
                        int32_t(sizeof(entries) / sizeof(entries[0])), false);
}

GmvVariablesOverviewPane::GmvVariablesOverviewPane(const GTable<GString>& usedNames,
                                                   GvVariableEngine& engine, bool showAll,
                                                   QWidget* parent)
    : QWidget(parent), mEngine(engine) {
    RegisterTexts();
    for (int32_t i = 0; i < usedNames.GetCount(); ++i) {
        GvValue ignored;
        try {
            mEngine.GetEnvironmentValue(ignored, usedNames[i]);
        } catch (const GException&) {
            // The engine keeps the failure as the variable's error, which the row shows.
        }
    }
    std::unique_ptr<GvVariableSetChecker> checker;
    if (mEngine.HasVariableSet())
        checker = std::make_unique<GvVariableSetChecker>(mEngine.GetVariableSet());
    GSet<GString> visited;
    for (int32_t i = 0; i < usedNames.GetCount(); ++i)
        AddVariableRows(usedNames[i], visited, checker.get());
    std::stable_sort(mRows.begin(), mRows.end(), &GmvVariablesOverviewPane::CompareRows);

    mLayout = new QFormLayout;
    GvvVariableResultPane* focus = nullptr;
    for (const Row& row : mRows) {
        GvvVariableResultPane* pane = CreateVariableResultPane(row);
        auto* label = new QLabel(this);
        const bool inSet =
            mEngine.HasVariableSet() && mEngine.GetVariableSet().HasVariable(row.mName);
        if (inSet) {
            const GvVariable& variable = mEngine.GetVariableSet().GetVariable(row.mName);
            const GString readable = variable.GetUserReadableName();
            label->setText(QStringFromGString(readable.IsEmpty() ? row.mName : readable));
            label->setEnabled(row.mEvaluated);
            if (row.mFailed)
                label->setStyleSheet(QString::fromLatin1(kRedLabel));
        } else {
            label->setText(QStringFromGString(row.mName));
            label->setStyleSheet(QString::fromLatin1(kRedLabel));
        }
        // A label is plain text: a name from a file never turns into markup.
        label->setTextFormat(Qt::PlainText);
        UpdateToolTip(row.mName, true, label);
        UpdateToolTip(row.mName, true, pane);
        if (focus == nullptr && (!inSet || mEngine.FindValue(row.mName) == nullptr))
            focus = pane;
        mLayout->addRow(label, pane);
    }
    if (focus == nullptr && !mPanes.empty())
        focus = mPanes.front();
    if (focus != nullptr)
        focus->setFocus(Qt::OtherFocusReason);
    SetShowAllVariables(showAll);
    setLayout(mLayout);
}

GmvVariablesOverviewPane::~GmvVariablesOverviewPane() = default;

void GmvVariablesOverviewPane::AddVariableRows(const GString& name, GSet<GString>& visited,
                                               void* checkerAddress) {
    if (!visited.Add(name))
        return;
    mRows.push_back(MakeRow(name));
    auto* checker = static_cast<GvVariableSetChecker*>(checkerAddress);
    if (checker == nullptr)
        return;
    const GTable<GString> direct = ReferencedNames(*checker, name, false);
    for (int32_t i = 0; i < direct.GetCount(); ++i) {
        if (!direct[i].IsEmpty())
            AddVariableRows(direct[i], visited, checkerAddress);
    }
}

GmvVariablesOverviewPane::Row GmvVariablesOverviewPane::MakeRow(const GString& name) const {
    Row row;
    row.mName = name;
    row.mFailed = mEngine.FindError(name) != nullptr;
    row.mEvaluated = row.mFailed || mEngine.FindValue(name) != nullptr;
    if (mEngine.HasVariableSet()) {
        GvVariableSet& set = mEngine.GetVariableSet();
        GTable<GString> names;
        set.CopyVariableNames(names);
        row.mSetIndex = names.IndexOf(name);
        GvVariableSetChecker checker(set);
        const GTable<GString> all = ReferencedNames(checker, name, true);
        for (int32_t i = 0; i < all.GetCount(); ++i)
            row.mDependencies.Add(all[i]);
    }
    return row;
}

GvvVariableResultPane* GmvVariablesOverviewPane::CreateVariableResultPane(const Row& row) {
    auto* pane = new GvvVariableResultPane(this);
    const bool inSet = mEngine.HasVariableSet() && mEngine.GetVariableSet().HasVariable(row.mName);
    if (inSet) {
        pane->SetVariable(&mEngine.GetVariableSet().GetVariable(row.mName), false);
        const GvResultValue* cached = mEngine.FindValue(row.mName);
        pane->SetValue(cached != nullptr ? cached->GetValue() : GvValue());
        pane->setEnabled(row.mDependencies.Count() == 0 && row.mEvaluated);
        if (row.mEvaluated && row.mFailed)
            mMissing.insert(pane);
    } else {
        mMissing.insert(pane);
    }
    pane->setFixedWidth(kResultPaneWidth);
    connect(pane, &GvvVariableResultPane::ValueChanged, this,
            &GmvVariablesOverviewPane::OnValueChanged);
    mNames.insert(pane, row.mName);
    mPanes.push_back(pane);
    return pane;
}

QLabel* GmvVariablesOverviewPane::LabelOf(GvvVariableResultPane* pane) const {
    return qobject_cast<QLabel*>(mLayout->labelForField(pane));
}

bool GmvVariablesOverviewPane::AllRowsShownByDefault() const {
    return std::all_of(mRows.begin(), mRows.end(), [](const Row& row) {
        return row.mDependencies.Count() == 0 && row.mEvaluated;
    });
}

void GmvVariablesOverviewPane::SetShowAllVariables(bool showAll) {
    for (size_t i = 0; i < mRows.size(); ++i) {
        const Row& row = mRows[i];
        const bool visible = showAll || (row.mDependencies.Count() == 0 && row.mEvaluated);
        mPanes[i]->setVisible(visible);
        if (QWidget* label = mLayout->labelForField(mPanes[i]))
            label->setVisible(visible);
    }
}

bool GmvVariablesOverviewPane::CompareRows(const Row& a, const Row& b) {
    const bool aDepends = a.mDependencies.Count() > 0;
    const bool bDepends = b.mDependencies.Count() > 0;
    if (aDepends != bDepends)
        return !aDepends;
    if (aDepends) {
        const bool aUsesB = a.mDependencies.Contains(b.mName);
        const bool bUsesA = b.mDependencies.Contains(a.mName);
        if (aUsesB == bUsesA)
            return a.mSetIndex < b.mSetIndex;
        return bUsesA;
    }
    if ((a.mSetIndex == -1) != (b.mSetIndex == -1))
        return b.mSetIndex == -1;
    if (a.mSetIndex == -1)
        return GString::CompareLocale(a.mName, b.mName, true) < 0;
    return a.mSetIndex < b.mSetIndex;
}

QString GmvVariablesOverviewPane::DescriptionToHtml(const QString& text) {
    QString html = text;
    html.replace(QLatin1Char('\t'), QStringLiteral("    "));
    html = WrapMessageText(html).toHtmlEscaped();
    html.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return html;
}

void GmvVariablesOverviewPane::UpdateToolTip(const GString& name, bool withError,
                                             QWidget* widget) const {
    // The name and the error text come from files: escaped like the description, so that markup
    // in them is shown rather than obeyed.
    QString error;
    if (withError) {
        if (const GLocalizedMessage* message = mEngine.FindError(name))
            error = QStringFromGString(message->GetText()).toHtmlEscaped();
    }
    QString description;
    if (mEngine.HasVariableSet() && mEngine.GetVariableSet().HasVariable(name)) {
        description = DescriptionToHtml(
            QStringFromGString(mEngine.GetVariableSet().GetVariable(name).GetDescription()));
    }
    const bool showName = GvvIsShowingVariableNames();
    const QString shownName = QStringFromGString(name).toHtmlEscaped();
    QString tip;
    if (!error.isEmpty()) {
        if (description.isEmpty())
            tip = showName ? GetLocalizedQString(11020421).arg(error, shownName)
                           : GetLocalizedQString(11020425).arg(error);
        else
            tip = showName ? GetLocalizedQString(11020422).arg(error, shownName, description)
                           : GetLocalizedQString(11020426).arg(error, description);
    } else if (description.isEmpty()) {
        tip = showName ? GetLocalizedQString(11020419).arg(shownName) : QString();
    } else {
        tip = showName ? GetLocalizedQString(11020420).arg(shownName, description)
                       : GetLocalizedQString(11020424).arg(description);
    }
    widget->setToolTip(tip);
}

void GmvVariablesOverviewPane::OnValueChanged() {
    if (--mReentrancy < 0) {
        ++mReentrancy;
        return;
    }
    const bool wasMissing = HasMissingValues();
    auto* sender = qobject_cast<GvvVariableResultPane*>(QObject::sender());
    const auto found = mNames.constFind(sender);
    if (found != mNames.constEnd()) {
        const GString name = found.value();
        const GvValue value = sender->GetValue();
        try {
            if (!value.IsEmpty())
                mEngine.SetVariableValue(name, value);
        } catch (const GException&) {
            // A length in a unit the engine does not know stores nothing; the row keeps its mark.
        }
        if (mEngine.HasVariableSet()) {
            GvVariableSetChecker checker(mEngine.GetVariableSet());
            GTable<GString> users;
            try {
                checker.GetVariablesUsing(name, users, true);
            } catch (const GException&) {
                users.RemoveAll();
            }
            for (int32_t i = 0; i < users.GetCount(); ++i)
                mEngine.ForgetValue(users[i]);
        }
        for (GvvVariableResultPane* pane : mPanes) {
            const GString& paneName = mNames.value(pane);
            GvValue ignored;
            try {
                mEngine.GetEnvironmentValue(ignored, paneName);
            } catch (const GException&) {
                // Recorded by the engine.
            }
            if (pane != sender) {
                const GvResultValue* cached = mEngine.FindValue(paneName);
                pane->SetValue(cached != nullptr ? cached->GetValue() : GvValue());
            }
            const Row row = MakeRow(paneName);
            QLabel* label = LabelOf(pane);
            if (row.mFailed)
                mMissing.insert(pane);
            else
                mMissing.remove(pane);
            if (label != nullptr) {
                label->setStyleSheet(QString::fromLatin1(row.mFailed ? kRedLabel : kPlainLabel));
                UpdateToolTip(paneName, row.mFailed, label);
                label->setEnabled(row.mEvaluated);
            }
            UpdateToolTip(paneName, row.mFailed, pane);
            pane->setEnabled(row.mDependencies.Count() == 0 && row.mEvaluated);
        }
    }
    if (HasMissingValues() != wasMissing)
        emit HasMissingValuesChanged(HasMissingValues());
    ++mReentrancy;
}
