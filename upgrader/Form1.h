#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QCloseEvent;
class QLineEdit;
class QPushButton;

// Vantrel's one window: choose a data file, upgrade it, and (through a button out of sight, reached
// with Tab) renumber its transfers.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    // The file-open dialog: given the window and the file chosen last, returns the file chosen, or ""
    // when cancelled. Tests put their own in place of the real dialog (OpenFileDialog).
    using OpenDialog = std::function<QString(QWidget* parent, const QString& lastFile)>;

    static const QString FileFilter;

    explicit Form1(QWidget* parent = nullptr);

    // Qt's own file dialog, alike on every platform, its texts from Qt's Arabic translation (a native
    // one would speak the desktop's language, when there is a desktop at all); the folder and the file
    // name read left to right in it.
    static QString OpenFileDialog(QWidget* parent, const QString& lastFile);

    void setOpenDialog(OpenDialog dialog) { m_openDialog = std::move(dialog); }

    // Before the window is shown: the advice to back up first.
    void Form_Load();
    void Command1_Click();
    void AddTable_Click();
    void Command2_Click();

protected:
    // Not while the file is being changed: the window stays until the work is done.
    void closeEvent(QCloseEvent* event) override;

private:
    template <class Work> auto busyWith(const QString& caption, const QStringList& steps, Work&& work);

    QLineEdit* txtDatabasePath;
    QPushButton* Command1;
    QPushButton* AddTable;
    QPushButton* Command2;
    OpenDialog m_openDialog;
    // The dialog's file name; it stays when the dialog is cancelled.
    QString m_dialogFileName;
    bool m_working = false;
};
