#pragma once

#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QString>

#include <cstdint>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// The placeholders "%1" ... "%N" of a sentence: bit k-1 stands for placeholder k.
struct SentencePlaceholders {
    uint32_t mBits = 0;
    bool mSeenTwice = false;
};

// Finds the placeholders 1..count of a sentence in text order and calls found (n, start, end)
// for each, end being the index after its digits. A percent sign followed by no digit, by 0 or
// by a number above count is text.
void ScanSentencePlaceholders(const QString& text, int32_t count,
                              const std::function<void(int32_t, int, int)>& found);
SentencePlaceholders CheckSentencePlaceholders(const QString& text, int32_t count);
// The text of the message in the current language, or the English one when the current text
// lacks one of the placeholders 1..count or holds one twice.
QString SentenceTextOf(int32_t messageID, int32_t count);

enum class SentenceLead { kCheckBox, kLabel };

// One option row from a translated sentence with numbered placeholders: the text pieces become
// labels (the first one the lead: a check box or a label), each placeholder the widget of its
// kind, in the order the placeholders stand in the current language. Widgets are made without
// a parent; the pane's layout gives them one.
template <SentenceLead Lead, typename... Widgets>
class SentenceLayoutBuilder {
public:
    static constexpr int32_t kCount = int32_t(sizeof...(Widgets));
    static_assert(kCount >= 1 && kCount <= 3, "a sentence has one to three placeholders");
    using LeadWidget =
        std::conditional_t<Lead == SentenceLead::kCheckBox, GvvCheckBoxWithVariable, QLabel>;

    static SentencePlaceholders CheckPlaceholders(const QString& text) {
        return CheckSentencePlaceholders(text, kCount);
    }

    // Every widget slot is filled: a placeholder that even the English sentence lacks gets its
    // widget at the end of the row, so that a caller never binds a null widget.
    static QHBoxLayout* MakeRow(int32_t messageID, LeadWidget*& lead, Widgets*&... widgets) {
        auto* row = new QHBoxLayout();
        Build(SentenceTextOf(messageID, kCount), row, lead, widgets...);
        std::tuple<Widgets*&...> places(widgets...);
        AppendMissing(row, places, std::index_sequence_for<Widgets...>());
        row->addStretch(1);
        row->setContentsMargins(0, 0, 0, 0);
        return row;
    }

    static void Build(const QString& text, QHBoxLayout* row, LeadWidget*& lead,
                      Widgets*&... widgets) {
        std::tuple<Widgets*&...> places(widgets...);
        int start = 0;
        ScanSentencePlaceholders(text, kCount, [&](int32_t n, int p, int q) {
            AddText(text.mid(start, p - start).trimmed(), row, lead);
            Create(n, row, places, std::index_sequence_for<Widgets...>());
            start = q;
        });
        AddText(text.mid(start).trimmed(), row, lead);
    }

    static void AddText(const QString& piece, QHBoxLayout* row, LeadWidget*& lead) {
        if (row->count() == 0) {
            if (Lead == SentenceLead::kLabel && piece.isEmpty())
                return;
            lead = new LeadWidget(piece);
            row->addWidget(lead);
            return;
        }
        if (!piece.isEmpty())
            row->addWidget(new QLabel(piece));
    }

private:
    template <size_t... Is>
    static void Create(int32_t n, QHBoxLayout* row, std::tuple<Widgets*&...>& places,
                       std::index_sequence<Is...>) {
        (CreateAt<Is>(n, row, places), ...);
    }

    template <size_t I>
    static void CreateAt(int32_t n, QHBoxLayout* row, std::tuple<Widgets*&...>& places) {
        if (n != int32_t(I) + 1)
            return;
        using Widget = std::remove_reference_t<decltype(*std::get<I>(places))>;
        Widget* widget = new Widget();
        std::get<I>(places) = widget;
        row->addWidget(widget);
    }

    template <size_t... Is>
    static void AppendMissing(QHBoxLayout* row, std::tuple<Widgets*&...>& places,
                              std::index_sequence<Is...>) {
        ((std::get<Is>(places) ? void() : CreateAt<Is>(int32_t(Is) + 1, row, places)), ...);
    }
};
