#pragma once

#include <QApplication>
#include <QTranslator>

namespace platform
{

// The application object of both programs, and of the window tests, so that the tests see what the
// shopkeeper sees: right to left, Qt's own texts (the file dialog, a text box's menu, standard
// buttons) in Arabic, the program's style (ProgramStyle), the program's picture as every window's
// icon, and one wait per action for a file that another program holds (LockWait).
//
// Each event procedure keeps its
// own error mode; an exception that still escapes one stops here, at the event loop: a critical
// message says what happened (the cause in Arabic, then the number and the description) and the
// program goes on with its next event instead of ending with the user's work.
//
// It is for what no procedure foresaw, not a way of handling errors: Qt's own frames between the
// event loop and the handler (a button's key or mouse handling, say) are built without exception
// cleanup, so an exception that crosses them leaves their temporaries behind.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator m_qtTexts;
};

} // namespace platform
