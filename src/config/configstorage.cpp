// Storage of the program-wide configuration record.
#include "config/configrecord.h"

ConfigRecord Config;
