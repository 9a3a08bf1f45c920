#pragma once

#include <QString>

namespace platform {

// Turns the program's statement dialect into the engine's, outside quoted text only:
//   #MM/dd/yyyy#   -> 'yyyy-MM-dd'
//   True / False   -> 1 / 0
//   SELECT Top n … -> SELECT … LIMIT n
//   DELETE * FROM  -> DELETE FROM
QString translateSql(const QString& sql);

} // namespace platform
