#include "BoundCombo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

namespace platform
{

BoundCombo::BoundCombo(QWidget* parent) : QComboBox(parent), m_list(new QStringListModel(this))
{
    // A list of thousands of names is set in one go, without an item object per entry.
    setModel(m_list);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // What the user types stays as typed: no completion from the list.
    setCompleter(nullptr);

    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (m_picking)
            m_changeWaiting = true;
        else
            emit Change();
    });
    // Qt also activates an entry when typed text that matches it is left; only picks are clicks.
    connect(this, &QComboBox::activated, this, [this] {
        if (!m_picking)
            return;
        emit Click();
        endPick();
    });
}

BoundCombo::~BoundCombo()
{
    if (m_source)
        m_source->unbind(this);
}

void BoundCombo::setDataSource(DataSource* source, const QString& listField)
{
    if (m_source)
        m_source->unbind(this);
    m_source = source;
    m_listField = listField;
    if (source)
        source->bind(this);
}

QString BoundCombo::Text() const
{
    return currentText();
}

void BoundCombo::setText(const QString& text)
{
    writeText(Text(), text);
}

// Shows the text with the entry it matches current, so the arrow keys go on from there. Qt's own
// signals are held back; a write from code raises Change at once, also in the middle of a pick.
void BoundCombo::writeText(const QString& before, const QString& text)
{
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(findText(text));
        lineEdit()->setText(text);
    }
    if (text != before)
        emit Change();
}

void BoundCombo::setFixedList(const QStringList& items)
{
    replaceItems(items, Text());
}

QStringList BoundCombo::items() const
{
    QStringList list;
    list.reserve(count());
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

void BoundCombo::beginData(const QStringList& fieldNames)
{
    m_pending.clear();
    m_listColumn = m_listField.isEmpty() && !fieldNames.isEmpty() ? 0 : -1;
    for (int i = 0; i < fieldNames.size() && m_listColumn < 0; ++i)
        if (fieldNames.at(i).compare(m_listField, Qt::CaseInsensitive) == 0)
            m_listColumn = i;
    if (m_listColumn < 0)
        qWarning("BoundCombo %s: no field \"%s\" to list", qPrintable(objectName()), qPrintable(m_listField));
}

void BoundCombo::addRow(const Statement& row)
{
    if (m_listColumn >= 0)
        m_pending << row.text(m_listColumn);
}

void BoundCombo::endData()
{
    const QStringList rows = std::exchange(m_pending, {});
    const QString text = !m_followFirstRow ? Text() : rows.isEmpty() ? QString() : rows.first();
    replaceItems(rows, text);
}

// Later rows join the entries; the text stays as it is.
void BoundCombo::beginMoreData()
{
    m_pending = m_list->stringList();
}

void BoundCombo::endMoreData()
{
    replaceItems(std::exchange(m_pending, {}), Text());
}

// The list is swapped quietly; only a text that ends up different raises Change. A list that came
// back as it was stays (a refresh after each save would otherwise build thousands of entries again).
void BoundCombo::replaceItems(const QStringList& items, const QString& text)
{
    const QString before = Text();
    if (items != m_list->stringList()) {
        const QSignalBlocker quiet(this);
        m_list->setStringList(items);
    }
    writeText(before, text);
}

// A pick from the open list: Qt hides the list first, then sets the text, then activates the
// entry. Change waits for the Click; a list closed without a pick lets it go on the next turn.
void BoundCombo::hidePopup()
{
    QComboBox::hidePopup();
    if (m_picking)
        return;
    m_picking = true;
    QTimer::singleShot(0, this, &BoundCombo::endPick);
}

void BoundCombo::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!m_picking && !(event->modifiers() & Qt::AltModifier)) {
            m_picking = true;
            QComboBox::keyPressEvent(event);
            endPick();
            return;
        }
        break;
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}

void BoundCombo::wheelEvent(QWheelEvent* event)
{
    if (m_picking) {
        QComboBox::wheelEvent(event);
        return;
    }
    m_picking = true;
    QComboBox::wheelEvent(event);
    endPick();
}

void BoundCombo::endPick()
{
    m_picking = false;
    if (std::exchange(m_changeWaiting, false))
        emit Change();
}

} // namespace platform
