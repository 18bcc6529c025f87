#pragma once

#include "core/geometry/GMatrix.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextCharacterGlyph.h"
#include "visitors/textedit/GtxEditTextSpaceGlyph.h"
#include "visitors/textedit/GtxLayoutType.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// An editable text of glyphs placed along a baseline turned by an angle: each glyph is given by
// its start and end distances along the baseline from the origin (0, 50 up the page's y axis
// turned by the angle), and a letter: '_' makes a space, anything else a character. The glyphs
// have size 10, cap height 7, top 10 and bottom -2. The layout of the type is set up over them
// once their kinds are in place.
class LineOfGlyphs {
public:
    struct Glyph {
        char kind;
        double from;
        double to;
        // Up from the baseline of the origin, across the baseline.
        double up = 50;
    };

    LineOfGlyphs(const std::vector<Glyph>& glyphs, const GtxLayoutType& type, double angle = 0)
        : mAngle(angle) {
        for (const Glyph& g : glyphs)
            mReport.Append(new GtxTextInfo(nullptr, GMatrix(), At(g.from, g.up), At(g.to, g.up),
                                           At(g.to, g.up), 10, 7, 10, -2, 0, 0, 0, 1));
        // A pair that names no layout: the kinds go in before any layout sees the glyphs.
        mText = std::make_unique<GtxEditText>(mReport, angle, GMatrix(), GtxLayoutType{9, 9});
        for (size_t i = 0; i < glyphs.size(); ++i) {
            if (glyphs[i].kind != '_')
                continue;
            const int32_t at = static_cast<int32_t>(i) + 1;
            GtxEditTextGlyphBase* old = mText->GetGlyph(at);
            mText->GetGlyphs()[at] = NewGlyph('_', glyphs[i].from, glyphs[i].to, glyphs[i].up);
            delete old;
        }
        mText->SetLayoutType(type);
    }

    // A page point at the distance along the baseline and up across it.
    GPointBase<double> At(double along, double up = 50) const {
        const double t = mAngle * 3.14159265358979323846 / 180;
        return {along * std::cos(t) - up * std::sin(t), along * std::sin(t) + up * std::cos(t)};
    }
    // The distance along the baseline of a page point, and up across it.
    double Along(const GPointBase<double>& p) const {
        const double t = mAngle * 3.14159265358979323846 / 180;
        return p.mX * std::cos(t) + p.mY * std::sin(t);
    }
    double Up(const GPointBase<double>& p) const {
        const double t = mAngle * 3.14159265358979323846 / 180;
        return -p.mX * std::sin(t) + p.mY * std::cos(t);
    }

    GtxEditTextGlyphBase* NewGlyph(char kind, double from, double to, double up = 50) const {
        if (kind == '_')
            return new GtxEditTextSpaceGlyph(nullptr, At(from, up), At(to, up), 10, 7, 10, -2);
        return new GtxEditTextCharacterGlyph(nullptr, At(from, up), At(to, up), 10, 7, 10, -2);
    }

    // The starts along the baseline of the glyphs between the start and end glyphs.
    std::vector<double> Starts() const {
        std::vector<double> starts;
        for (int32_t i = 1; i + 1 < mText->GetGlyphCount(); ++i) {
            GPointBase<double> start;
            GPointBase<double> end;
            mText->GetGlyph(i)->GetPosition(start, end);
            starts.push_back(std::round(Along(start) * 1000) / 1000);
        }
        return starts;
    }

    // Where each glyph between the start and end glyphs starts, as (along, up) rounded to
    // thousandths; line breaks left out.
    std::vector<std::pair<double, double>> Places() const {
        std::vector<std::pair<double, double>> places;
        for (int32_t i = 1; i + 1 < mText->GetGlyphCount(); ++i) {
            GPointBase<double> start;
            GPointBase<double> end;
            GtxEditTextGlyphBase* glyph = mText->GetGlyph(i);
            if (glyph->GetKind() == GtxEditTextGlyphBase::kLineBreak)
                continue;
            glyph->GetPosition(start, end);
            places.emplace_back(std::round(Along(start) * 1000) / 1000,
                                std::round(Up(start) * 1000) / 1000);
        }
        return places;
    }

    // The glyph table between start and end as letters: 'x' a character, '_' a space, '.' an
    // empty space, '|' a line break.
    std::string Kinds() const {
        std::string kinds;
        for (int32_t i = 1; i + 1 < mText->GetGlyphCount(); ++i) {
            switch (mText->GetGlyph(i)->GetKind()) {
            case GtxEditTextGlyphBase::kSpace:
                kinds += '_';
                break;
            case GtxEditTextGlyphBase::kEmptySpace:
                kinds += '.';
                break;
            case GtxEditTextGlyphBase::kLineBreak:
                kinds += '|';
                break;
            default:
                kinds += 'x';
            }
        }
        return kinds;
    }

    GtxEditText& Text() { return *mText; }

private:
    double mAngle;
    GtxTextInfoReport mReport{0};
    std::unique_ptr<GtxEditText> mText;
};
