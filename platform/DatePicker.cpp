#include "DatePicker.h"

#include "DateFormat.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QScopedValueRollback>

namespace platform
{

namespace
{

bool isFieldLetter(QChar c)
{
    return c == u'd' || c == u'M' || c == u'y';
}

struct Piece {
    QString text;
    bool field;
};

// Runs of one pattern letter are fields ("dd", "MMM"); everything between them is literal.
QList<Piece> splitFormat(const QString& format)
{
    QList<Piece> pieces;
    for (const QChar c : format) {
        const bool field = isFieldLetter(c);
        const bool continues =
            !pieces.isEmpty() && pieces.last().field == field && (!field || pieces.last().text.front() == c);
        if (continues)
            pieces.last().text += c;
        else
            pieces.append({QString(c), field});
    }
    return pieces;
}

QString qtField(const QString& field)
{
    return field == QLatin1String("yyy") ? QStringLiteral("yyyy") : field;
}

// A literal as the right-to-left reader meets it: characters reversed, brackets mirrored (the
// display mirrors them back, so " / ( " still looks like " / ( ").
QString readingOrder(const QString& literal)
{
    QString out;
    out.reserve(literal.size());
    for (auto it = literal.crbegin(); it != literal.crend(); ++it)
        out += it->mirroredChar();
    return out;
}

// The windows write a format as it looks, left to right ("م yyy / ( MMM ) MM / dd ddd"), for a
// reader who starts at the right: the day name first, "م" last. The text Qt keeps must be in that
// reading order; a right-to-left QDateEdit reverses the order of the fields and literals it is
// given (not the literals themselves), so it is given the fields in the written order.
QString qtDisplayFormat(const QString& format, bool rightToLeft)
{
    QList<Piece> pieces = splitFormat(format);
    if (!rightToLeft)
        std::reverse(pieces.begin(), pieces.end());
    QString out;
    for (const Piece& piece : pieces)
        out += piece.field ? qtField(piece.text) : readingOrder(piece.text);
    return out;
}

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::FocusOut: // typed text is taken when the box loses the focus
    case QEvent::Timer:    // the arrow buttons repeat while held down
        return true;
    default:
        return false;
    }
}

} // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setLocale(arabicLocale());
    // The calendar is made when the user first opens it, with the box's locale: made with every box,
    // it cost more than the box itself (the search window has seven).
    setCalendarPopup(true);

    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (m_fromCode)
            return;
        // A pick in the open calendar is the user's, though its events never reach this widget.
        const QCalendarWidget* calendar = calendarWidget();
        if (m_userInput > 0 || (calendar && calendar->isVisible()))
            emit Change();
    });
}

void DatePicker::setValue(const QDate& date)
{
    const QScopedValueRollback fromCode(m_fromCode, true);
    setDate(date);
}

void DatePicker::setCustomFormat(const QString& format)
{
    m_customFormat = format;
    // The text Qt keeps is in reading order either way, so a later change of direction keeps it.
    setDisplayFormat(qtDisplayFormat(format, isRightToLeft()));
}

bool DatePicker::event(QEvent* event)
{
    if (!isUserInput(event->type()))
        return QDateEdit::event(event);
    const QScopedValueRollback user(m_userInput, m_userInput + 1);
    return QDateEdit::event(event);
}

} // namespace platform
