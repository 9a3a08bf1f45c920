#pragma once

#include "Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

// Input fields, lists of controls and the few direct reads of the data file the windows share.
namespace core
{

// The text of a text box or a combo box (editable or bound), and writing it (which runs the
// control's change handler at once).
QString controlText(const QWidget* Ctl);
void setControlText(QWidget* Ctl, const QString& text);

// Key filter of the number boxes: digits, "." and Backspace (8) pass, "ز" becomes ".", every other
// key gives 0 (swallowed). Key codes are the characters' code points.
int OnlyNumbers(int KeyAscii);
// Selects the whole text of a text box or an editable combo box.
void SelectText(QWidget* Ctl);
// "#MM/dd/yyyy#".
QString SqlDate(const QDate& TheDay);
// One more than the highest sale receipt number, or 1.
double NextBillNum();
void ClearTexts(const QList<QWidget*>& Ctls);
// True when one of the first CheckCount controls is empty: says so and focuses it.
bool MissingData(int CheckCount, const QList<QWidget*>& Ctls);
// True when the user cancels a movement that takes more out of the cash box than it holds.
bool CheckCashBoxBalance(const QDate& TheDay, double AmountOut, double AmountIn);
// Open (enabled, white) or closed (disabled, button face) boxes; labels, options and check boxes
// keep their colour.
void SetEnabled(bool EnableIt, const QList<QWidget*>& Ctls);
void SetVisible(bool ShowIt, const QList<QWidget*>& Ctls);
void SetListIndex(int ListPos, const QList<QWidget*>& Ctls);
// The statement of the cash-box balance: Σ Comming − Σ Export of the cash rows whose day compares
// so with the day ("<" before it, "<=" up to its end, "=" on it), in its field BalanceBox; no row
// when there is none. Without a day: every cash row, undated ones included.
QString CashBoxBalanceSql(const QString& Comparison, const QDate& TheDay);
QString CashBoxBalanceSql();
// Whether a name or class list also offers the blank entries that grouping Main by the field gives:
// one when some row has no value (Null), one when some row has an empty one, both before the rest.
enum class BlankEntries { Left, Listed };
// The statements that list, in the Arabic order, the distinct names of Main that are not empty and,
// when a condition over Sundries, Cash and Type is given, stand in a row that meets it; and the
// distinct classes that are not empty. Names or classes that differ only in the case of Latin letters
// are one, listed as the first of their spellings in the order of code points. They read the totals
// the engine keeps per name and per class; only whether a blank entry is due is asked of Main, by its
// name or class index.
QString NameListSql(const QString& Condition = QString(), BlankEntries Blanks = BlankEntries::Left);
QString ClassListSql(BlankEntries Blanks = BlankEntries::Left);
// The statement that lists, in the Arabic order, the distinct values of a field of Main (a name or a
// class) that are not empty and, when a condition is given, stand in a row that meets it: the rows
// of "Select Field From Main Where Field <> '' And (Condition) Group By Field COLLATE NOCASE
// Order By Field COLLATE arabic". It steps through the field's index (COLLATE NOCASE) from one value
// to the next, instead of reading every row as the grouping does, so a list of 2,000 names costs
// 2,000 steps, not a million rows.
QString DistinctListSql(const QString& Field, const QString& Condition = QString());
// Whether the table holds a row meeting the condition; the condition's values are bound.
bool RecordExists(const QString& TableName, const QString& Condition, const platform::Params& values = {});

} // namespace core
