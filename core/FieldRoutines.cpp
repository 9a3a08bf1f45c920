#include "FieldRoutines.h"

#include "BoundCombo.h"
#include "Convert.h"
#include "ErrorModes.h"
#include "MessageBox.h"
#include "Program.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace core
{

namespace
{

using platform::RuntimeError;

[[noreturn]] void notSupported()
{
    throw RuntimeError(438, QStringLiteral("Object doesn't support this property or method"));
}

} // namespace

QString controlText(const QWidget* Ctl)
{
    if (const auto* combo = qobject_cast<const platform::BoundCombo*>(Ctl))
        return combo->Text();
    if (const auto* combo = qobject_cast<const QComboBox*>(Ctl))
        return combo->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(Ctl))
        return edit->text();
    if (const auto* edit = qobject_cast<const QTextEdit*>(Ctl))
        return edit->toPlainText();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(Ctl))
        return edit->toPlainText();
    notSupported();
}

void setControlText(QWidget* Ctl, const QString& text)
{
    if (auto* combo = qobject_cast<platform::BoundCombo*>(Ctl)) {
        combo->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(Ctl)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else if (text.isEmpty()) {
            combo->setCurrentIndex(-1);
        } else {
            const int index = combo->findText(text);
            if (index < 0)
                throw RuntimeError(383, QStringLiteral("'Text' property is read-only"));
            combo->setCurrentIndex(index);
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(Ctl)) {
        edit->setText(text);
    } else if (auto* edit = qobject_cast<QTextEdit*>(Ctl)) {
        edit->setPlainText(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(Ctl)) {
        edit->setPlainText(text);
    } else {
        notSupported();
    }
}

int OnlyNumbers(int KeyAscii)
{
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '.' || KeyAscii == 8)
        return KeyAscii;
    if (KeyAscii == 0x0632) // "ز" shares its key with "." on the Arabic keyboard
        return '.';
    return 0;
}

void SelectText(QWidget* Ctl)
{
    runStep([&] {
        QLineEdit* edit = qobject_cast<QLineEdit*>(Ctl);
        if (auto* combo = qobject_cast<QComboBox*>(Ctl))
            edit = combo->lineEdit();
        if (!edit)
            notSupported();
        edit->setSelection(0, int(edit->text().size()));
    });
}

QString SqlDate(const QDate& TheDay)
{
    return u'#' + TheDay.toString(QStringLiteral("MM/dd/yyyy")) + u'#';
}

double NextBillNum()
{
    double next = 0;
    if (!DB)
        return next;
    runStep([&] {
        RS = DB->openRecordset(
            QStringLiteral("Select Top 1 BillNum From Main Where BillNum>0 AND BillType=True "
                           "Order By BillNum Desc"));
        next = RS.RecordCount() > 0 ? RS.Fields(QStringLiteral("BillNum")).number() + 1 : 1;
    });
    return next;
}

void ClearTexts(const QList<QWidget*>& Ctls)
{
    runStep([&] {
        for (QWidget* ctl : Ctls)
            setControlText(ctl, QString());
    });
}

bool MissingData(int CheckCount, const QList<QWidget*>& Ctls)
{
    // Decided before anything moves: a control that cannot take the focus still stops the save.
    QWidget* missing = nullptr;
    const bool read = runStep([&] {
        for (int i = 0; i < CheckCount && i < Ctls.size(); ++i) {
            if (controlText(Ctls.at(i)).isEmpty()) {
                missing = Ctls.at(i);
                return;
            }
        }
    });
    if (!read || !missing)
        return false;
    platform::MsgBox(QStringLiteral("الرجاء إدخال البيانات الناقصة"),
                     platform::vbOKOnly | platform::vbExclamation | platform::vbMsgBoxRight |
                         platform::vbMsgBoxRtlReading,
                     QStringLiteral("نقص بيانات"));
    missing->setFocus();
    return true;
}

bool CheckCashBoxBalance(const QDate& TheDay, double AmountOut, double AmountIn)
{
    double balance = 0;
    // A failed read leaves no earlier result behind to be taken for the balance.
    RS = platform::Recordset();
    runStep([&] {
        if (DB)
            RS = DB->openRecordset(CashBoxBalanceSql(QStringLiteral("<="), TheDay));
    });
    runStep([&] {
        // The balance as the message shows it: sums carry floating-point noise below the cent.
        if (RS.RecordCount() > 0)
            balance = platform::Val(platform::moneyText(RS.Fields(QStringLiteral("BalanceBox")).number()));
    });
    if (balance + AmountIn >= AmountOut)
        return false;

    const QString message = QStringLiteral("لا يوجد رصيد كافي في الصندوق ") + u'\r' +
                            QStringLiteral(" المبلغ المتبقي هو ( ") + platform::moneyText(balance) +
                            QStringLiteral(" ) ") + QStringLiteral("\r\n") +
                            QStringLiteral("وترحيل هذه العملية سيؤدي الى ظهور رصيد الصندوق بالسالب !!") +
                            QStringLiteral("\r\n") + QStringLiteral(" فهل تريد بالتأكيد ترحيل هذه العملية ؟");
    const int answer = platform::MsgBox(message,
                                        platform::vbYesNo | platform::vbExclamation |
                                            platform::vbMsgBoxRight | platform::vbMsgBoxRtlReading,
                                        QStringLiteral("رصيد الصندوق"));
    return answer == platform::vbNo;
}

void SetEnabled(bool EnableIt, const QList<QWidget*>& Ctls)
{
    // Open boxes are white, closed ones take the system's button face.
    const QColor back = EnableIt ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button);
    for (QWidget* ctl : Ctls) {
        if (!ctl)
            continue;
        ctl->setEnabled(EnableIt);
        if (qobject_cast<QLabel*>(ctl) || qobject_cast<QRadioButton*>(ctl) || qobject_cast<QCheckBox*>(ctl))
            continue;
        QPalette palette = ctl->palette();
        palette.setColor(QPalette::All, QPalette::Base, back);
        ctl->setPalette(palette);
    }
}

void SetVisible(bool ShowIt, const QList<QWidget*>& Ctls)
{
    for (QWidget* ctl : Ctls) {
        if (ctl)
            ctl->setVisible(ShowIt);
    }
}

void SetListIndex(int ListPos, const QList<QWidget*>& Ctls)
{
    for (QWidget* ctl : Ctls) {
        runStep([&] {
            int count = -1;
            if (auto* combo = qobject_cast<QComboBox*>(ctl))
                count = combo->count();
            else if (auto* list = qobject_cast<QListWidget*>(ctl))
                count = list->count();
            if (count < 0)
                notSupported();
            if (ListPos < -1 || ListPos >= count)
                throw RuntimeError(380, QStringLiteral("Invalid property value"));
            if (auto* combo = qobject_cast<QComboBox*>(ctl))
                combo->setCurrentIndex(ListPos);
            else
                static_cast<QListWidget*>(ctl)->setCurrentRow(ListPos);
        });
    }
}

namespace
{

QString cashBoxSql(const QString& dayCondition)
{
    // Main's cash rows summed day by day, as the engine keeps them: a few thousand days, not every
    // cash row of the history.
    return QStringLiteral("Select cash, (Sum(Comming)-Sum(Export)) as BalanceBox From DayTotals Where "
                          "Cash=True") +
           dayCondition + QStringLiteral(" Group By Cash");
}

// The blank entries of a list of Main's field, each offered when a row of Main (meeting the
// condition) holds it, then the listed values' statement; all in the Arabic order, which puts Null
// first and the empty text next.
QString withBlankEntries(const QString& field, const QString& condition, const QString& listed)
{
    const QString also = condition.isEmpty() ? QString() : QStringLiteral(" And (%1)").arg(condition);
    return QStringLiteral("Select Null as %1 Where Exists (Select 1 From Main Where %1 Is Null%2) Union All "
                          "Select '' Where Exists (Select 1 From Main Where %1 COLLATE NOCASE = ''%2) Union "
                          "All %3")
        .arg(field, also, listed);
}

} // namespace

QString CashBoxBalanceSql(const QString& Comparison, const QDate& TheDay)
{
    return cashBoxSql(QStringLiteral(" And TheDate") + Comparison + SqlDate(TheDay));
}

QString CashBoxBalanceSql()
{
    return cashBoxSql(QString());
}

QString NameListSql(const QString& Condition, BlankEntries Blanks)
{
    const QString also = Condition.isEmpty() ? QString() : QStringLiteral(" And (%1)").arg(Condition);
    const QString names =
        QStringLiteral(
            "Select min(Name) as Name From NameTotals Where Name <> ''%1 Group By Name COLLATE NOCASE")
            .arg(also);
    const QString order = QStringLiteral(" Order By Name COLLATE arabic");
    return (Blanks == BlankEntries::Listed ? withBlankEntries(QStringLiteral("Name"), Condition, names)
                                           : names) +
           order;
}

QString ClassListSql(BlankEntries Blanks)
{
    const QString classes = QStringLiteral(
        "Select min(Class) as Class From ClassTotals Where Class <> '' Group By Class COLLATE NOCASE");
    const QString order = QStringLiteral(" Order By Class COLLATE arabic");
    return (Blanks == BlankEntries::Listed ? withBlankEntries(QStringLiteral("Class"), QString(), classes)
                                           : classes) +
           order;
}

QString DistinctListSql(const QString& Field, const QString& Condition)
{
    const QString also = Condition.isEmpty() ? QString() : QStringLiteral(" And (%1)").arg(Condition);
    // '' comes first in every order, so "> ''" picks what "<> ''" does, and seeks past it. The steps
    // compare blind to the case of Latin letters, as the field's index does, so "Tea" and "tea" are
    // one value; the few values found are then put in the Arabic order. Each step is the first row
    // in the index's order rather than a min(): the engine seeks for min() only over a bare column,
    // and min(Field COLLATE NOCASE) would read the rest of the index at every step.
    const QString next = QStringLiteral("(Select %1 From Main Where %1 COLLATE NOCASE > %3%2 Order By %1 "
                                        "COLLATE NOCASE Limit 1)")
                             .arg(Field, also);
    return QStringLiteral("WITH RECURSIVE Listed(%1) AS (Select %2 UNION ALL Select %3 From Listed Where "
                          "Listed.%1 Is Not Null) Select %1 From Listed Where %1 Is Not Null Order By %1 "
                          "COLLATE arabic")
        .arg(Field, next.arg(QStringLiteral("''")), next.arg(QStringLiteral("Listed.") + Field));
}

bool RecordExists(const QString& TableName, const QString& Condition, const platform::Params& values)
{
    bool exists = false;
    if (!DB)
        return exists;
    runStep([&] {
        // One row answers the question; the condition's values come bound.
        const platform::Recordset found = DB->openRecordset(
            QStringLiteral("Select Top 1 * From ") + TableName + QStringLiteral(" Where ") + Condition,
            values);
        exists = found.RecordCount() > 0;
    });
    return exists;
}

} // namespace core
