#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace platform
{

class Database;

// One field of the current row.
class Field
{
public:
    explicit Field(QVariant value) : m_value(std::move(value)) {}
    const QVariant& value() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }
    // The value as a cell shows it; a Null raises NullValueError, as the windows rely on.
    QString text() const;
    // The value as a number; a Null raises NullValueError.
    double number() const;

private:
    QVariant m_value;
};

// A buffered result, positioned on its first row when it has one.
class Recordset
{
public:
    Recordset() = default;

    int RecordCount() const { return int(m_rows.size()); }
    bool isEOF() const { return m_current >= m_rows.size(); }
    void MoveNext();
    void MoveFirst() { m_current = 0; }
    void MoveLast() { m_current = m_rows.isEmpty() ? 0 : m_rows.size() - 1; }

    int fieldCount() const { return int(m_names.size()); }
    QString fieldName(int i) const { return m_names.at(i); }
    // Field of the current row by name (case-blind) or position; no current row raises an error.
    Field Fields(const QString& name) const;
    Field Fields(int i) const;

    // Makes the first row whose field equals value (texts: Latin letters blind to case) current;
    // NoMatch() tells whether none did.
    void FindFirst(const QString& field, const QVariant& value);
    bool NoMatch() const { return m_noMatch; }

    // Runs the statement again and goes back to the first row.
    void Requery();

private:
    friend class Database;
    Recordset(Database* db, QString sql, QVariantList params);
    void load();
    int indexOf(const QString& name) const;

    Database* m_db = nullptr;
    QString m_sql;
    QVariantList m_params;
    QStringList m_names;
    QVector<QVector<QVariant>> m_rows;
    qsizetype m_current = 0;
    bool m_noMatch = true;
};

} // namespace platform
