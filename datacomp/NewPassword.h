#pragma once

#include "corvane_export.h"

#include <QString>

namespace corvane {

// A fresh password for a new database: 128 bits from the system's random source, written as 32
// lower-case hexadecimal digits (safe in an INI file and on a command line). Empty when the
// system gives no random bytes; never falls back to anything weaker.
CORVANE_EXPORT QString newPassword();

} // namespace corvane
