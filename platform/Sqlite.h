#pragma once

// The one place that knows the engine is the cipher build of SQLite.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>
