// Shared set-up of the report and statistics tests: a table of four WADs, their files and the
// test clock, and key scripts for the two commands.
#pragma once

#include <string>

#include "database/dbcommandtest.h"

class ReportTest : public DbCommandTest {
  protected:
    void SetUp() override;
    void TearDown() override;

  public:
    // The bytes of the golden file name (tests/reports/golden); with TW_UPDATE_GOLDEN set the
    // file is written from actual first.
    static std::string Golden(const std::string& name, const std::string& actual);
    using DbCommandTest::Keys;
    // Runs Alt-W: the menu row (0-7), the value when the choice has one, the output name typed
    // over the setting, then Esc at the menu; every key must be used.
    static void RunReport(int choice, const std::string& value, const std::string& output);
    // The keys that choose a menu row and, when given, type a value.
    static std::string ChoiceKeys(int choice, const std::string& value);
    // Keys that replace the output name field's text.
    static std::string OutputKeys(const std::string& output);
};
