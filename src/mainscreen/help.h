// The two help pages of the main list.
#pragma once

// Shows the help window (PgDn/PgUp between the pages, Esc leaves); the screen is restored.
void ShowHelp();
