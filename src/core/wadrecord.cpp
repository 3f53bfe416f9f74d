// Storage of the program-wide WAD table.
#include "core/wadrecord.h"

WadRecord WadTable[MaxWads + 1];
