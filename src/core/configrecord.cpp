// Storage of the program-wide configuration record.
#include "core/configrecord.h"

ConfigRecord Config;
