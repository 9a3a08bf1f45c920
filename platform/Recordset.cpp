/*
 * Field wraps one value of the current row. Recordset runs its statement once in load(), copies
 * every row into memory, and then moves over that buffer by index alone, so navigation and
 * FindFirst never go back to the database. Requery reloads it the same way. Faults are raised as
 * RuntimeError with the codes the callers check.
 */
#include "Recordset.h"

#include "Convert.h"
#include "Database.h"
#include "Errors.h"
#include "SqlFunctions.h"

namespace platform
{

QString Field::text() const
{
    if (m_value.isNull())
        throw NullValueError();
    return valueText(m_value);
}

double Field::number() const
{
    if (m_value.isNull())
        throw NullValueError();
    // A value held as text is read through Val, not through QVariant's own conversion.
    if (m_value.typeId() == QMetaType::QString)
        return Val(m_value.toString());
    return m_value.toDouble();
}

Recordset::Recordset(Database* db, QString sql, QVariantList params)
    : m_db(db), m_sql(std::move(sql)), m_params(std::move(params))
{
}

void Recordset::load()
{
    // The statement runs with the parameters it was made with; all of its rows are read before
    // load returns.
    Statement statement = m_db->prepare(m_sql, m_params);
    const int count = statement.columnCount();
    m_names.clear();
    for (int i = 0; i < count; ++i)
        m_names << statement.columnName(i);
    m_rows.clear();
    while (statement.step()) {
        QVector<QVariant> row(count);
        for (int i = 0; i < count; ++i)
            row[i] = statement.value(i);
        m_rows.append(std::move(row));
    }
    // On an empty result, m_current 0 equals the row count, so isEOF() is true at once.
    m_current = 0;
}

void Recordset::MoveNext()
{
    // On the last row, MoveNext makes isEOF() true; only a further MoveNext throws.
    if (isEOF())
        throw RuntimeError(3021, QStringLiteral("No current record."));
    ++m_current;
}

int Recordset::indexOf(const QString& name) const
{
    // The first column whose name matches wins when two columns share a name.
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw RuntimeError(3265, QStringLiteral("Item not found in this collection: %1").arg(name));
}

Field Recordset::Fields(const QString& name) const
{
    return Fields(indexOf(name));
}

Field Recordset::Fields(int i) const
{
    if (isEOF())
        throw RuntimeError(3021, QStringLiteral("No current record."));
    if (i < 0 || i >= m_names.size())
        throw RuntimeError(3265, QStringLiteral("Item not found in this collection: %1").arg(i));
    return Field(m_rows.at(m_current).at(i));
}

void Recordset::FindFirst(const QString& field, const QVariant& value)
{
    const int column = indexOf(field);
    // Both sides compare as their texts from valueText, so a number and the same number as text
    // match; a Null cell never matches.
    const QString wanted = valueText(value);
    // The scan always starts at the first row, not at the current one.
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        const QVariant& cell = m_rows.at(r).at(column);
        // As the engine's criteria compare texts: Latin letters blind to case.
        if (!cell.isNull() && nocaseCompare(valueText(cell), wanted) == 0) {
            m_current = r;
            m_noMatch = false;
            return;
        }
    }
    // As the engine does: no match leaves the current row where it was.
    m_noMatch = true;
}

void Recordset::Requery()
{
    // A default-constructed Recordset has no database to run against.
    if (!m_db)
        throw RuntimeError(3420, QStringLiteral("Object invalid or no longer set."));
    load();
}

} // namespace platform
