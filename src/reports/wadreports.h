// Alt-W: the list of WADs written to a printer or a text file.
#pragma once

// The report menu: choose the WADs to list and the output, write the report; Esc leaves.
void WadReports();
