#pragma once

#include <QString>

namespace data
{

// One part of the schema to make in a file: an index, a view, the stamp or a totals table, with the
// statements that make it (dropping an older form first, when there is one; a totals table comes
// with its indexes, the triggers that keep it and its filling from Main).
struct SchemaChange {
    QString name;
    QString sql;
    bool totals = false; // the totals, which the program's statements cannot do without
};

} // namespace data
