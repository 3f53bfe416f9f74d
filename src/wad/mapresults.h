// The Map Results screen of WAD Information: each map's last and best results.
#pragma once

// Shows the per-map results kept for WAD index, a page of maps at a time; a status box when
// none are kept.
void ShowMapResults(int index);
