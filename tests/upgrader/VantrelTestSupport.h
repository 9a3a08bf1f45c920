#pragma once

// What Vantrel's window tests share. Header only: each test file here is its own program.

#include "Form1.h"
#include "MessageBox.h"

#include <QSettings>
#include <QStringList>

namespace testsupport
{

// No boxes shown or queued, and Vantrel's settings (the keys) back at their defaults.
inline void resetVantrel()
{
    platform::DialogQueue::clear();
    QSettings(QStringLiteral("Vantrel"), QStringLiteral("Vantrel")).clear();
}

// Chooses the file through the window's file dialog.
inline void chooseFile(Form1& form, const QString& path)
{
    form.setOpenDialog([path](QWidget*, const QString&) { return path; });
    form.Command1_Click();
}

// The texts of the message boxes shown so far.
inline QStringList prompts()
{
    QStringList list;
    for (const platform::DialogQueue::Shown& box : platform::DialogQueue::shown())
        list << box.prompt;
    return list;
}

} // namespace testsupport
