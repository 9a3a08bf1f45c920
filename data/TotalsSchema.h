#pragma once

// The totals' objects in a data file (the stamp, each totals table with its indexes, view and
// triggers) brought to the schema's form, and the names they need kept from another program's objects.

#include "Errors.h"
#include "SchemaChange.h"

#include <QList>
#include <QString>

namespace platform
{
class Database;
}

namespace data
{

// What the program's own object of a name serves.
enum class NeededFor { Totals, Index, View };

// An object of another program holds a name the program needs for its totals, indexes or views: the
// file cannot be given them without dropping what is not the program's.
class SchemaObstacle : public platform::RuntimeError
{
public:
    // type: the other program's object's; neededFor: what the program needs the name for.
    SchemaObstacle(const QString& name, const QString& type, NeededFor neededFor = NeededFor::Totals);
    QString name() const { return m_name; }
    QString type() const { return m_type; }
    // The shopkeeper's sentence: which object stands in the way, what the program needs its name for,
    // that nothing was dropped, what to do.
    QString arabicText() const;

private:
    QString m_name;
    QString m_type;
    NeededFor m_neededFor;
};

// Appends a change for the stamp and for each totals table whose objects the file lacks or holds in
// another form: only those are made again (a table is given the columns it lacks, never dropped), and
// a table whose upkeep changed is filled afresh from Main. Only the objects of the schema's names are
// looked at; whatever else another program put in the file, on the totals too, is left alone. Throws
// SchemaObstacle when one of those names is held by another program's object (of another type, or
// on another table), having changed nothing.
void addTotalsChanges(platform::Database& db, QList<SchemaChange>& changes);

// A name the schema needs held by an object of another type, or an index or trigger on another table.
void checkNotInTheWay(platform::Database& db, const QString& name, const QString& type,
                      const QString& onTable, NeededFor neededFor = NeededFor::Totals);

} // namespace data
