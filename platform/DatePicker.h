#pragma once

#include <QDate>
#include <QDateEdit>

namespace platform {

// A date box with a calendar popup, Arabic day and month names and ASCII digits. Change is raised by
// the user's edits and picks only; setValue from code raises nothing.
class DatePicker : public QDateEdit
{
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    QDate Value() const { return date(); }
    void setValue(const QDate& date);
    // The display format as the windows write it, for instance "م yyy / ( MMM ) MM / dd ddd".
    void setCustomFormat(const QString& format);
    QString customFormat() const { return m_customFormat; }

signals:
    void Change();

protected:
    bool event(QEvent* event) override;

private:
    QString m_customFormat;
    bool m_fromCode = false;
    int m_userInput = 0; // depth of the user's input events being handled
};

} // namespace platform
