#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// A run-time error as the windows see it: a number and a description. Event procedures either
// leave at the first one or skip it and go on; both catch this type, never anything wider.
class RuntimeError : public std::runtime_error
{
public:
    RuntimeError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
    {
    }
    int number() const { return m_number; }
    QString description() const { return m_description; }
    // Where the error came from, shown by the one window that reports errors in full.
    virtual QString source() const { return QStringLiteral("Surbelan6"); }

private:
    int m_number;
    QString m_description;
};

// The database engine refused something: the engine's own code and message, never the key.
class DbError : public RuntimeError
{
public:
    DbError(int engineCode, const QString& message) : RuntimeError(engineCode, message) {}
    QString source() const override { return QStringLiteral("SQLCipher"); }
};

// A number that does not fit the whole-number type it is converted to.
class OverflowError : public RuntimeError
{
public:
    OverflowError() : RuntimeError(6, QStringLiteral("Overflow")) {}
};

// A Null field read as a text or a number.
class NullValueError : public RuntimeError
{
public:
    NullValueError() : RuntimeError(94, QStringLiteral("Invalid use of Null")) {}
};

} // namespace platform
