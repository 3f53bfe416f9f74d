// Storage of the program-wide WAD table.
#include "database/wadrecord.h"

WadRecord WadTable[MaxWads + 1];
