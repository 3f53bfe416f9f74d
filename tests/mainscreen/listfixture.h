// Shared set-up of the main-list tests: DOOM mode, defaults and a table of numbered WADs.
#pragma once

#include <string>

#include "support/testenv.h"

class ListTest : public GameDirTest {
  protected:
    void SetUp() override;
    // Fills slots 2..count with WADs named W002, W003, ... in group 1.
    void FillTable(int count);
    // The row text of columns x1..x2.
    static std::string Cols(int y, int x1, int x2);
};
