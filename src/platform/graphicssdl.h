// The SDL window presenter of the graphics mode.
#pragma once

#include "platform/graphicspresenter.h"

// The SDL window presenter (nullptr when SDL cannot open a window).
GraphicsPresenter* MakeSdlPresenter();
