// DOS file services over POSIX in one include: DOS paths, files, directory entries and
// searches, the environment, DOS error numbers, attributes and times.
#pragma once

#include "platform/dosaliases.h"
#include "platform/dosentries.h"
#include "platform/dosenv.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/dosfind.h"
#include "platform/doslistings.h"
#include "platform/dosnames.h"
#include "platform/dospath.h"
#include "platform/dostime.h"
