#include "ui/fix-action-panes/GMOvChangeRenderSandwich.h"

GMOvChangeRenderSandwich::GMOvChangeRenderSandwich(GOVisitorBase* visitor, QWidget* parent)
    : GMOvRenderToImagePane(visitor, parent,
                            {{5203350, "KeepLineArt"}, {5203351, "RemoveOverprint"}}) {}

GMOvChangeRenderSandwich::~GMOvChangeRenderSandwich() = default;
