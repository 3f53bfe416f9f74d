// The map legend: the colours and shapes of the map and the viewer's keys.
#pragma once

// The legend and key help screen; waits for one keystroke.
void ShowMapLegend();
