#include "Form1.h"

#include "Connection.h"
#include "DB_UpdateModule.h"
#include "EngineMessages.h"
#include "Errors.h"
#include "MessageBox.h"
#include "ProgressWindow.h"
#include "Renumber.h"
#include "Twips.h"
#include "Upgrade.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>

using namespace platform;
using DB_UpdateModule::ShowMessage;

namespace
{

constexpr int RightToLeft = vbMsgBoxRight | vbMsgBoxRtlReading;

const QString UpgradeTitle = QStringLiteral("تحديث قاعدة البيانات");
const QString WarningTitle = QStringLiteral("تحذير");
const QString RenumberTitle = QStringLiteral("تحديث أرقام التحويلات");
const QString BackupAdvice = QStringLiteral("تحذير : قبل أن تقوم بتحديث قاعدة البيانات ") + QChar(13) +
                             QStringLiteral("يفضل أن تقوم بعمل نسخة احتياطية من قاعدة البيانات");

void showFetchFirst()
{
    ShowMessage(QStringLiteral("من فضلك ... قم بجلب قاعدة البيانات أولاً . "), vbExclamation | RightToLeft,
                UpgradeTitle, false);
}

void showRefusal(const QString& prompt)
{
    ShowMessage(prompt, vbExclamation | RightToLeft, UpgradeTitle, false);
}

QString renumberRefusal(upgrader::RenumberOutcome outcome)
{
    using upgrader::RenumberOutcome;
    switch (outcome) {
    case RenumberOutcome::WrongKey:
        return QStringLiteral(
            "تعذر فتح قاعدة البيانات بكلمة المرور الخاصة بتحديث أرقام التحويلات ، أو أن الملف "
            "ليس قاعدة بيانات البرنامج . لم يتم تغيير أي شيء .");
    case RenumberOutcome::NoTransfersTable:
        return QStringLiteral("لا يوجد في قاعدة البيانات جدول التحويلات (Transfers) . لم يتم تغيير أي شيء .");
    case RenumberOutcome::NoTransfers:
        return QStringLiteral("جدول التحويلات (Transfers) فارغ . لم يتم تغيير أي شيء .");
    case RenumberOutcome::NoTransferNum:
        return QStringLiteral(
            "لا يوجد في جدول الحركات (Main) حقل رقم التحويل (TransferNum) . لم يتم تغيير أي شيء .");
    case RenumberOutcome::AlreadyRenumbered:
        return QStringLiteral(
            "تم تحديث أرقام التحويلات في قاعدة البيانات هذه من قبل ، وتكرار العملية يؤدي الى "
            "ظهور معلومات غير صحيحة . لم يتم تغيير أي شيء .");
    case RenumberOutcome::Renumbered:
        break;
    }
    return QString();
}

} // namespace

// The left-to-right mark makes the pattern read left to right, brackets included, inside the right-
// to-left line: without it the dialog showed "(mdb.*)".
const QString Form1::FileFilter = QStringLiteral("ملفات البرنامج \u200E(*.mdb)");

QString Form1::OpenFileDialog(QWidget* parent, const QString& lastFile)
{
    // Opens in the folder of the file chosen last, with that file selected.
    QFileDialog dialog(parent, QString(), lastFile, FileFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Names only, as the common dialog opens: the details view's sizes, types and dates follow the
    // system's language, not the program's.
    dialog.setViewMode(QFileDialog::List);
    for (const char* name : {"lookInCombo", "fileNameEdit"}) {
        if (auto* box = dialog.findChild<QWidget*>(QLatin1String(name)))
            box->setLayoutDirection(Qt::LeftToRight);
    }
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_openDialog(OpenFileDialog)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("تحديث قاعدة البيانات لبرنامج سربلان 4"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(px(6975), px(1845));

    // Made in tab order.
    txtDatabasePath = new QLineEdit(this);
    txtDatabasePath->setObjectName(QStringLiteral("txtDatabasePath"));
    // A path reads left to right; under right to left its slashes would move to the other end.
    txtDatabasePath->setLayoutDirection(Qt::LeftToRight);
    setGeometryTwips(txtDatabasePath, 120, 240, 6735, 375);

    Command1 = new QPushButton(QStringLiteral("جلب قاعدة البيانات"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    setGeometryTwips(Command1, 3600, 960, 3255, 615);

    AddTable = new QPushButton(QStringLiteral(" تحديث قاعدة البيانات"), this);
    AddTable->setObjectName(QStringLiteral("AddTable"));
    setGeometryTwips(AddTable, 120, 960, 3255, 615);

    // Below the client area: never seen, yet Tab reaches it once it is enabled.
    Command2 = new QPushButton(QStringLiteral("تحديث قاعدة البيانات"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    setGeometryTwips(Command2, 120, 4680, 3255, 615);
    Command2->setEnabled(false);

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(AddTable, &QPushButton::clicked, this, &Form1::AddTable_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The work on a long history takes seconds: it runs aside, and meanwhile the progress window shows
// its steps under the busy cursor and the window keeps painting (taking no input) until the work's
// message. The work is given what reports its steps.
template <class Work> auto Form1::busyWith(const QString& caption, const QStringList& steps, Work&& work)
{
    const QScopedValueRollback<bool> working(m_working, true);
    ProgressWindow progress(caption, steps, this, ProgressWindow::Steps::Listed);
    return progress.run([&] { return work([&progress](int step) { progress.startStep(step); }); });
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (m_working)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void Form1::Form_Load()
{
    ShowMessage(BackupAdvice, vbExclamation | RightToLeft, WarningTitle, false);
}

void Form1::Command1_Click()
{
    const QString chosen = m_openDialog(this, m_dialogFileName);
    if (!chosen.isEmpty())
        m_dialogFileName = chosen;
    if (m_dialogFileName != txtDatabasePath->text())
        Command2->setEnabled(true);
    txtDatabasePath->setText(m_dialogFileName);
}

void Form1::AddTable_Click()
{
    const QString path = txtDatabasePath->text();
    if (path.isEmpty()) {
        showFetchFirst();
        Command1_Click();
        return;
    }
    const QString question = BackupAdvice + QStringLiteral(" ") + QChar(13) +
                             QStringLiteral("هل تريد بالتأكيد تحديث قاعدة البيانات الآن ؟");
    if (ShowMessage(question, vbExclamation | RightToLeft, WarningTitle, true) != vbYes)
        return;

    // The one place where an error of the upgrade is reported; the file is as it was by then.
    try {
        const upgrader::UpgradeResult result =
            busyWith(UpgradeTitle, upgrader::UpgradeSteps(), [&path, key = upgrader::DataKey()](auto step) {
                return upgrader::UpgradeDataFile(path, key, step);
            });
        switch (result.outcome) {
        case upgrader::UpgradeOutcome::WrongKey:
            showRefusal(
                QStringLiteral("تعذر فتح قاعدة البيانات : كلمة المرور غير صحيحة أو أن الملف ليس قاعدة "
                               "بيانات البرنامج . لم يتم تغيير أي شيء ."));
            break;
        case upgrader::UpgradeOutcome::AlreadyUpgraded:
            showRefusal(QStringLiteral(
                "قاعدة البيانات هذه محدثة من قبل ولا تحتاج إلى تحديث . لم يتم تغيير أي شيء ."));
            break;
        case upgrader::UpgradeOutcome::Upgraded:
            ShowMessage(QStringLiteral("تمت عملية  تحديث قاعدة البيانات بنجاح"), vbInformation | RightToLeft,
                        QString(), false);
            ShowMessage(
                QStringLiteral("النسخة الاحتياطية من قاعدة البيانات كما كانت قبل التحديث محفوظة في :") +
                    QChar(13) + result.backupPath,
                vbInformation | RightToLeft, UpgradeTitle, false);
            break;
        }
    } catch (const RuntimeError& e) {
        MsgBox(failureText(QStringLiteral("لم يتم تحديث قاعدة البيانات ، وبقيت كما كانت ."), e));
    }
}

void Form1::Command2_Click()
{
    const QString path = txtDatabasePath->text();
    if (path.isEmpty()) {
        showFetchFirst();
        return;
    }
    // The one place where an error of the renumbering is reported; nothing is changed by then.
    try {
        const upgrader::RenumberOutcome outcome = busyWith(
            RenumberTitle, upgrader::RenumberSteps(), [&path, key = upgrader::TransferKey()](auto step) {
                return upgrader::RenumberTransfers(path, key, step);
            });
        if (outcome != upgrader::RenumberOutcome::Renumbered) {
            showRefusal(renumberRefusal(outcome));
            return;
        }
    } catch (const RuntimeError& e) {
        MsgBox(
            failureText(QStringLiteral("لم يتم تعديل أرقام التحويلات ، وبقيت قاعدة البيانات كما كانت ."), e));
        return;
    }
    ShowMessage(QStringLiteral("تم تحديث قاعدة البيانات بنجاح ") + QChar(10) +
                    QStringLiteral("قاعدة البيانات أصبحت جاهزة للعمل الآن"),
                vbInformation | RightToLeft, QString(), false);
    ShowMessage(
        QStringLiteral("لا تقم بتكرار عملية التعديل على نفس  قاعدة البيانات أكثر من مرة فذلك قد يؤدي الى "
                       "ظهور معلومات غير صحيحة في قاعدة البيانات"),
        vbExclamation | RightToLeft, QStringLiteral("تحذير هام جداً"), false);
    Command2->setEnabled(false);
}
