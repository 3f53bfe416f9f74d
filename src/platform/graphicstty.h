// The terminal presenter of the graphics mode: the frame drawn as terminal text.
#pragma once

#include <string>

#include "platform/graphics.h"
#include "platform/graphicspresenter.h"

// The terminal rendering presenter.
GraphicsPresenter* MakeTerminalPresenter();

// How the terminal presenter draws: Unicode braille cells with a foreground colour, or ASCII
// strokes ("-", "|", "/", "\\", "+") in the colour of the lines they stand for (no UTF-8
// bytes).
enum class TerminalCells { Braille, Strokes };
// The stroke that stands for the lit sub-cells of one cell, lit[y][x] over 6 rows of 3
// square sub-cells: ' ' when none is lit.
char StrokeForCell(const bool lit[6][3]);
// The terminal text (ANSI colours, cursor positioning) showing frame in a terminal of columns x
// rows cells, scaled to fit with the picture's shape kept and centred.
std::string RenderFrameForTerminal(const Framebuffer& frame, int columns, int rows,
                                   TerminalCells cells);
// True when the user's locale (LC_ALL, LC_CTYPE, LANG, the first one set) uses UTF-8.
bool LocaleIsUtf8(const char* lcAll, const char* lcCtype, const char* lang);
