#pragma once

#include <QString>

#include <cstdint>

// The part of a widget that knows which result type of variable it takes and runs the choice of
// one. -1 takes any variable; 0 Number, 1 Length, 2 String, 3 Boolean. Variant variables are
// offered whatever the filter.
class GvvVariableChooser {
public:
    GvvVariableChooser();
    virtual ~GvvVariableChooser();
    GvvVariableChooser(const GvvVariableChooser&) = delete;
    GvvVariableChooser& operator=(const GvvVariableChooser&) = delete;

    // Shows the name as the bound variable; an empty name leaves variable mode.
    virtual void SetVariable(const QString& name) = 0;

    void SetResultType(int32_t resultType);
    int32_t GetResultType() const { return mResultType; }

    // Runs the select-variable window on a copy of the name; only a confirmed choice reaches
    // SetVariable (empty for "do not use a variable").
    void ChooseVariable(const QString& currentName);

private:
    int32_t mResultType = -1;
};
