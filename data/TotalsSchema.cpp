#include "TotalsSchema.h"

#include "Database.h"
#include "SchemaStatements.h"
#include "TotalsTables.h"

#include <QMap>
#include <QRegularExpression>

namespace data
{

namespace
{

struct Held {
    QString name; // as the file spells it
    QString type;
    QString table;
    QString form;
};

// What the file holds under the given names, by name in lower case.
QMap<QString, Held> heldObjects(platform::Database& db, const QStringList& names)
{
    QMap<QString, Held> held;
    platform::Statement objects =
        db.prepare(QStringLiteral("SELECT name, type, tbl_name, sql FROM sqlite_master"));
    while (objects.step()) {
        const QString name = objects.value(0).toString();
        if (names.contains(name, Qt::CaseInsensitive))
            held.insert(name.toLower(), {name, objects.value(1).toString(), objects.value(2).toString(),
                                         heldForm(objects.value(3).toString())});
    }
    return held;
}

QString createdType(const QString& sql)
{
    return sql.section(u' ', 1, 1).toLower();
}

// The table an index or a trigger is made on; a table or a view is its own.
QString madeOn(const QString& sql)
{
    static const QRegularExpression on(QStringLiteral("\\sON\\s+(\\w+)"));
    const QString type = createdType(sql);
    if (type == QLatin1String("index") || type == QLatin1String("trigger"))
        return on.match(sql).captured(1);
    return createdName(sql);
}

bool containsName(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

// The statements that bring one totals table to the schema's form; empty when it is there already.
QString totalsTableChange(platform::Database& db, const TotalsTable& t)
{
    const QStringList unit = totalsStatements(t);
    QStringList names;
    for (const QString& sql : unit)
        names << createdName(sql);
    const QMap<QString, Held> held = heldObjects(db, names);
    for (const QString& sql : unit)
        checkNotInTheWay(db, createdName(sql), createdType(sql), madeOn(sql));

    // Triggers before views (dropping a view drops its triggers), indexes last.
    QMap<QString, QString> drops{
        {QStringLiteral("trigger"), {}}, {QStringLiteral("view"), {}}, {QStringLiteral("index"), {}}};
    QString adds, creates;
    bool refill = false;
    for (const QString& sql : unit) {
        const QString name = createdName(sql), type = createdType(sql);
        const auto found = held.constFind(name.toLower());
        if (type == QLatin1String("table")) {
            if (found == held.cend()) {
                creates += sql + QStringLiteral(";\n");
                refill = true;
                continue;
            }
            // A table of an earlier form is given the columns it lacks, keeping what others put on it.
            const QStringList columns = db.columnNames(name);
            for (const QString& definition : columnDefinitions(t)) {
                if (!containsName(columns, definition.section(u' ', 0, 0))) {
                    adds += QStringLiteral("ALTER TABLE %1 ADD COLUMN %2;\n").arg(name, definition);
                    refill = true;
                }
            }
            continue;
        }
        if (found != held.cend() && found->form == heldForm(sql))
            continue;
        if (found != held.cend())
            drops[type] += QStringLiteral("DROP %1 %2;\n").arg(type.toUpper(), found->name);
        creates += sql + QStringLiteral(";\n");
        // An index changes no row; a view or trigger of another form kept the table otherwise.
        refill = refill || type != QLatin1String("index");
    }
    if (!refill && creates.isEmpty())
        return {};
    QString statements = drops.value(QStringLiteral("trigger")) + drops.value(QStringLiteral("view")) +
                         drops.value(QStringLiteral("index")) + adds + creates;
    if (refill)
        statements += QStringLiteral("DELETE FROM %1;\n%2;\n").arg(t.name, fillingSql(t));
    return statements;
}

// The statements that bring the stamp to the schema's form: its table, its row (a stamp without one
// vouches for nothing, ever), its trigger; empty when it is there already.
QString stampChange(platform::Database& db)
{
    const QStringList unit = stampStatements();
    checkNotInTheWay(db, StampTable, QStringLiteral("table"), StampTable);
    checkNotInTheWay(db, StampMainTrigger, QStringLiteral("trigger"), QStringLiteral("Main"));
    QStringList statements;
    if (!db.tableExists(StampTable)) {
        statements << unit.at(0) << unit.at(1);
    } else {
        const QStringList columns = db.columnNames(StampTable);
        for (const char* column : {"Writes", "Checked", "SchemaVersion"}) {
            if (!containsName(columns, QLatin1String(column)))
                throw SchemaObstacle(StampTable, QStringLiteral("table"));
        }
        platform::Statement row = db.prepare(QStringLiteral("SELECT 1 FROM %1").arg(StampTable));
        if (!row.step())
            statements << unit.at(1);
    }
    const QMap<QString, Held> held = heldObjects(db, {StampMainTrigger});
    const auto trigger = held.constFind(StampMainTrigger.toLower());
    if (trigger == held.cend() || trigger->form != heldForm(unit.at(2))) {
        if (trigger != held.cend())
            statements << QStringLiteral("DROP TRIGGER %1").arg(trigger->name);
        statements << unit.at(2);
    }
    return statements.isEmpty() ? QString() : statements.join(QStringLiteral(";\n")) + u';';
}

} // namespace

SchemaObstacle::SchemaObstacle(const QString& name, const QString& type, NeededFor neededFor)
    : platform::RuntimeError(
          3012,
          QStringLiteral("Object '%1' already exists as %2 %3 of another program")
              .arg(name, type == QLatin1String("index") ? QStringLiteral("an") : QStringLiteral("a"), type)),
      m_name(name), m_type(type), m_neededFor(neededFor)
{
}

QString SchemaObstacle::arabicText() const
{
    const QString kind = m_type == QLatin1String("table")   ? QStringLiteral("جدول")
                         : m_type == QLatin1String("index") ? QStringLiteral("فهرس")
                         : m_type == QLatin1String("view")  ? QStringLiteral("عرض")
                                                            : QStringLiteral("مشغّل");
    const QString use =
        m_neededFor == NeededFor::Index ? QStringLiteral("لفهرس على جدول الحركات تُسرَّع به الدفاتر والقوائم")
        : m_neededFor == NeededFor::View ? QStringLiteral("لعرض تقرأ منه الدفاتر وبطاقة التموين ورأس المال")
                                         : QStringLiteral("لمجاميع الحركات");
    return QStringLiteral("في ملف البيانات %1 اسمه %2 وضعه برنامج آخر، والبرنامج يحتاج هذا الاسم %3. لم "
                          "يُحذف شيء من الملف ولم يتغير فيه شيء. أعد تسمية هذا الكائن أو احذفه بالبرنامج "
                          "الذي وضعه، ثم شغّل البرنامج من جديد.")
        .arg(kind, m_name, use);
}

void checkNotInTheWay(platform::Database& db, const QString& name, const QString& type,
                      const QString& onTable, NeededFor neededFor)
{
    const QMap<QString, Held> held = heldObjects(db, {name});
    const auto found = held.constFind(name.toLower());
    if (found == held.cend())
        return;
    if (found->type != type || found->table.compare(onTable, Qt::CaseInsensitive) != 0)
        throw SchemaObstacle(found->name, found->type, neededFor);
}

void addTotalsChanges(platform::Database& db, QList<SchemaChange>& changes)
{
    // Every obstacle is looked for before anything is listed, so a refusal changes nothing.
    QList<SchemaChange> found;
    if (const QString sql = stampChange(db); !sql.isEmpty())
        found.append({StampTable, sql, true});
    for (const TotalsTable& t : totalsTables()) {
        if (const QString sql = totalsTableChange(db, t); !sql.isEmpty())
            found.append({t.name, sql, true});
    }
    changes << found;
}

} // namespace data
