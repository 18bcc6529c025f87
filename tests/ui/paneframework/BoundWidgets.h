#pragma once

// The bound widgets of a pane as tables of cases: each widget named by its setting key, what it
// shows, how it is driven once to another value, and the value under a key written as text that
// tells its type, so that one loop checks the defaults, the write, the rebuilt pane and the
// stored record of many panes.

#include "core/geometry/GPositionSupport.h"
#include "core/localization/GTriState.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace boundwidgets {

// A stand-in that holds the settings the action publishes, and keeps whatever a test stores:
// values the action itself would not take in, or of another type.
// Keys the action answers for without holding them itself (those of a select it owns) are named in
// alsoKeys.
inline std::unique_ptr<panetest::PaneTestVisitor>
Mimic(const GOVisitorBase& action, std::initializer_list<const char*> alsoKeys = {}) {
    auto mimic = std::make_unique<panetest::PaneTestVisitor>(action.GetID());
    const GOVisitorBase::Settings& settings = action.GetSettings();
    for (int32_t i = settings.Next(0); i >= 0; i = settings.Next(i + 1))
        mimic->DeclareValue(GBuffer::ToStdString(settings.KeyAt(i)).c_str(), settings.ValueAt(i));
    for (const char* key : alsoKeys)
        mimic->DeclareValue(key, action.GetSetting(GBuffer(key)));
    return mimic;
}

// The value under the key as text that tells its type: "true", "12" (long), "tri 2", "d 1.5",
// "'Saturation'" (bytes), "box 2" (a page box), "anchor 1" (an anchor); "?" for a missing value
// or another type.
inline std::string ValueText(const GOVisitorBase& visitor, const char* key) {
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    if (const bool* b = GetValueAs<bool>(held.Get()))
        return *b ? "true" : "false";
    if (const int32_t* l = GetValueAs<int32_t>(held.Get()))
        return std::to_string(*l);
    if (const GTriState* t = GetValueAs<GTriState>(held.Get()))
        return "tri " + std::to_string(int(*t));
    if (const double* d = GetValueAs<double>(held.Get())) {
        std::ostringstream text;
        text << "d " << *d;
        return text.str();
    }
    if (const GBuffer* s = GetValueAs<GBuffer>(held.Get()))
        return "'" + GBuffer::ToStdString(*s) + "'";
    if (const auto* box = GetValueAs<GOPage::PageBoxType>(held.Get()))
        return "box " + std::to_string(int(*box));
    if (const auto* anchor = GetValueAs<GPositionSupport::Position>(held.Get()))
        return "anchor " + std::to_string(int(*anchor));
    return "?";
}

enum class Kind {
    kCombo,  // item i stands for values[i]
    kRadio,  // the buttons "<widget>#<id>", button i stands for values[i]
    kBox,    // a check box of a bool
    kToggle, // a checkable button of a bool
    kField,  // a number field; values[0] is typed and values[1] stored
    kText,   // a field shown as its text; values[0] is typed and values[1] stored
    kLength, // a length field; values[0] is set in points and values[1] stored
    // The overprint fix's box "<widget>" and toggle "<widget>On": 999 unchecked, 2 on, 0 off.
    kRequest,
};

struct Bound {
    const char* widget;
    Kind kind;
    const char* key;
    std::vector<std::string> values;
};

inline std::unique_ptr<GMOvActionPane> Build(GOVisitorBase* visitor) {
    return std::unique_ptr<GMOvActionPane>(
        GMOvPaneFactory::Instance().CreateVisitorPane(visitor, nullptr));
}

template <class W>
W* Find(const QWidget* pane, const QString& name) {
    W* widget = pane->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

// The value the widget shows, as ValueText writes it; "none" when it shows none.
inline std::string Shown(const QWidget* pane, const Bound& b) {
    const QString name = QString::fromLatin1(b.widget);
    switch (b.kind) {
    case Kind::kCombo: {
        const auto* combo = Find<QComboBox>(pane, name);
        const int index = combo ? combo->currentIndex() : -1;
        return index >= 0 && index < int(b.values.size()) ? b.values[size_t(index)] : "none";
    }
    case Kind::kRadio:
        for (size_t id = 0; id < b.values.size(); ++id) {
            const auto* button =
                Find<QAbstractButton>(pane, name + QLatin1Char('#') + QString::number(id));
            if (button && button->isChecked())
                return b.values[id];
        }
        return "none";
    case Kind::kBox: {
        const auto* box = Find<GvvCheckBoxWithVariable>(pane, name);
        return box && box->isChecked() ? "true" : "false";
    }
    case Kind::kToggle: {
        const auto* toggle = Find<QAbstractButton>(pane, name);
        return toggle && toggle->isChecked() ? "true" : "false";
    }
    case Kind::kField: {
        const auto* field = Find<GvvLineEditWithVariable>(pane, name);
        std::ostringstream text;
        text << "d " << (field ? field->text().toDouble() : -1);
        return text.str();
    }
    case Kind::kText: {
        const auto* field = Find<GvvLineEditWithVariable>(pane, name);
        return field ? field->text().toStdString() : "none";
    }
    case Kind::kLength: {
        const auto* length = Find<GvvUnitSpinBoxWithVariable>(pane, name);
        std::ostringstream text;
        text << "d " << (length ? length->value() : -1);
        return text.str();
    }
    case Kind::kRequest: {
        const auto* box = Find<GvvCheckBoxWithVariable>(pane, name);
        const auto* toggle = Find<QToolButton>(pane, name + QStringLiteral("On"));
        if (!box || !toggle)
            return "none";
        if (!box->isChecked())
            return "999";
        return toggle->isChecked() ? "2" : "0";
    }
    }
    return "none";
}

// Drives the widget once to another value than the one stored; answers what must be stored.
inline std::string Drive(QWidget* pane, const Bound& b, const std::string& stored) {
    const QString name = QString::fromLatin1(b.widget);
    switch (b.kind) {
    case Kind::kCombo: {
        auto* combo = Find<QComboBox>(pane, name);
        const size_t target = stored == b.values.back() ? 0 : b.values.size() - 1;
        if (combo)
            combo->setCurrentIndex(int(target));
        return b.values[target];
    }
    case Kind::kRadio: {
        const size_t target = stored == b.values.back() ? 0 : b.values.size() - 1;
        if (auto* button =
                Find<QAbstractButton>(pane, name + QLatin1Char('#') + QString::number(target)))
            button->click();
        return b.values[target];
    }
    case Kind::kBox:
        if (auto* box = Find<GvvCheckBoxWithVariable>(pane, name))
            box->click();
        return stored == "true" ? "false" : "true";
    case Kind::kToggle:
        if (auto* toggle = Find<QAbstractButton>(pane, name))
            toggle->click();
        return stored == "true" ? "false" : "true";
    case Kind::kField:
    case Kind::kText:
        if (auto* field = Find<GvvLineEditWithVariable>(pane, name))
            field->setText(QString::fromStdString(b.values[0]));
        return b.values[1];
    case Kind::kLength:
        if (auto* length = Find<GvvUnitSpinBoxWithVariable>(pane, name))
            length->setValue(std::stod(b.values[0]));
        return b.values[1];
    case Kind::kRequest: {
        auto* box = Find<GvvCheckBoxWithVariable>(pane, name);
        auto* toggle = Find<QToolButton>(pane, name + QStringLiteral("On"));
        if (!box || !toggle)
            return "?";
        // A flag left alone is switched on: the box, then the toggle.
        if (stored == "999") {
            box->click();
            toggle->click();
            return "2";
        }
        toggle->click();
        return stored == "2" ? "0" : "2";
    }
    }
    return "?";
}

// What an action list stores of the visitor, its header with the versions included, read into a
// fresh action of its id.
inline std::unique_ptr<GOVisitorBase> ReadBackStored(GOVisitorBase& visitor) {
    std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(visitor.GetID()));
    EXPECT_NE(fresh, nullptr);
    if (!fresh)
        return fresh;
    const GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    visitor.WriteHeader(record);
    EXPECT_TRUE(fresh->ReadSettings(record));
    fresh->PublishValues();
    return fresh;
}

} // namespace boundwidgets
