// Saving, correcting and deleting the three kinds of opening row.
#include "FormatFixture.h"
#include "TestMain.h"

using namespace formattest;
using platform::DialogQueue::queueAnswer;

// Each private slot is a QtTest case, and each `_data` slot feeds the case of the same name
// without the suffix.
class TestFrmFormatSave : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once before the first case, so messages can be read and queued answers
    // given in every case.
    void initTestCase() { platform::DialogQueue::enable(); }

    // Saves.
    void savingAnOpeningDebt();
    void savingOpeningStock();
    void savingAnOpeningCashBox();
    void openingCashBoxIsCarriedIntoTheJournal();
    void debtChecks_data();
    void debtChecks();
    void countOutsideSixteenBitsWritesNothing_data();
    void countOutsideSixteenBitsWritesNothing();
    void failedWriteKeepsTheFields();

    // Corrections and deletions.
    void correctionRewritesTheLoadedRow_data();
    void correctionRewritesTheLoadedRow();
    void correctionOnlyActsOnTheLoadedRow();
    void answeringNoChangesNothing_data();
    void answeringNoChangesNothing();
    void deleteSelectsTheRowAbove_data();
    void deleteSelectsTheRowAbove();
    void rowGoneMeanwhileShowsNoFlash();
};

void TestFrmFormatSave::savingAnOpeningDebt()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    w->dtpDate->setValue(Day);
    // Ticks sundries, so the saved row carries `Sundries` 1 and is listed as `نثريات`.
    fx.click(w->chkSundries);
    // A quote in a name is saved as typed.
    const QString name = QStringLiteral("علي's");
    fx.type(w->dbcName, name);
    fx.click(w->optExport);
    fx.type(w->txtExport, "700.5");
    fx.type(w->txtBillNum, "5");
    fx.click(w->cmdSaveMadeen);

    const QList<QVariantMap> rows = fx.mainRows();
    QCOMPARE(rows.size(), 1);
    const QVariantMap& debt = rows.at(0);
    // The empty string expected means every listed field matched; `Class` stays null for a debt,
    // and `Notes` takes `FormerBalance`.
    QCOMPARE(differences(debt, {{"LastCase", "LastDebt"},
                                {"Notes", FormerBalance},
                                {"Name", name},
                                {"Comming", 0},
                                {"Export", 700.5},
                                {"BillNum", 5},
                                {"Cash", 0},
                                {"Sundries", 1},
                                {"BillType", 0},
                                {"TheDate", stored(Day)},
                                {"Class", QVariant()}}),
             QString());

    // Columns, in order: sundries caption, date, receipt 5, owed-by 700.5, owed-to 0, name, then
    // ID.
    QCOMPARE(fx.gridRow(1),
             (QStringList{"نثريات", listed(Day), "5", "700.5", "0", name, debt["ID"].toString()}));
    // The row just saved becomes the selected one.
    QCOMPARE(fx.grid()->Row(), 1);
    QVERIFY(fx.flashShown());
    // The name joins the list; the boxes are emptied, the sundries box, the side and the date stay.
    QVERIFY(w->dbcName->items().contains(name));
    QVERIFY(w->dbcName->Text().isEmpty());
    QVERIFY(w->txtExport->text().isEmpty());
    QVERIFY(w->txtBillNum->text().isEmpty());
    QVERIFY(w->chkSundries->isChecked());
    QVERIFY(w->optExport->isChecked());
    QCOMPARE(w->dtpDate->Value(), Day);

    // The next one is listed last and selected.
    fx.type(w->dbcName, Ali);
    fx.type(w->txtExport, "20");
    fx.click(w->cmdSaveMadeen);
    // The caption row plus two debts gives 3 rows, and the new row 2 is selected with the name in
    // column 6.
    QCOMPARE(fx.grid()->Rows(), 3);
    QCOMPARE(fx.grid()->Row(), 2);
    QCOMPARE(fx.grid()->TextMatrix(2, 6), Ali);
}

void TestFrmFormatSave::savingOpeningStock()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat(frmFormat::GoodsTab);
    w->dtpDateGoods->setValue(Day);
    fx.type(w->dbcClass, Tea);
    fx.type(w->txtCount, "4");
    fx.type(w->txtPrice, "2.5");
    // The first save writes Tea with 4 pieces at 2.5; the emptied boxes then let the second save
    // write the blank row.
    fx.click(w->cmdSaveGoods);
    // Every box empty: an empty class, no pieces, no price.
    fx.click(w->cmdSaveGoods);

    const QList<QVariantMap> rows = fx.mainRows();
    QCOMPARE(rows.size(), 2);
    // Fields both stock rows share: `FormerStock` notes, no cash, no sundries, no amounts, the
    // chosen date, and a null name.
    const QVariantMap fixed{{"LastCase", "LastGoods"}, {"Notes", FormerStock}, {"Cash", 0},
                            {"Sundries", 0},           {"Comming", 0},         {"Export", 0},
                            {"TheDate", stored(Day)},  {"Name", QVariant()}};
    QCOMPARE(differences(rows.at(0), fixed), QString());
    QCOMPARE(differences(rows.at(0), {{"Class", Tea}, {"Count", 4}, {"Price", 2.5}}), QString());
    QCOMPARE(differences(rows.at(1), fixed), QString());
    // An entirely empty stock row is written, not refused: class "", count 0, price 0.
    QCOMPARE(differences(rows.at(1), {{"Class", ""}, {"Count", 0}, {"Price", 0}}), QString());

    // The listed total is 4 × 2.5 = 10.
    QCOMPARE(fx.gridRow(1), (QStringList{listed(Day), "10", "2.5", "4", Tea, rows.at(0)["ID"].toString()}));
    QCOMPARE(fx.grid()->Rows(), 3);
    // The last row saved, the blank one, is the selected one.
    QCOMPARE(fx.grid()->Row(), 2);
    QVERIFY(w->dbcClass->Text().isEmpty());
    QVERIFY(w->txtCount->text().isEmpty());
    // The total resets to "0" while the date stays.
    QCOMPARE(w->txtTotal->text(), QStringLiteral("0"));
    QCOMPARE(w->dtpDateGoods->Value(), Day);
}

void TestFrmFormatSave::savingAnOpeningCashBox()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat(frmFormat::BoxTab);
    w->dtpDateBox->setValue(Day);
    fx.type(w->txtBalance, "1500");
    fx.click(w->cmdSaveBox);

    const QList<QVariantMap> rows = fx.mainRows();
    QCOMPARE(rows.size(), 1);
    const QVariantMap& box = rows.at(0);
    // The box row uses `Carried` for both name and notes, sets `Cash` to 1, and keeps its amount
    // in `Comming`, with no count or price.
    QCOMPARE(differences(box, {{"LastCase", "LastBox"},
                               {"Notes", Carried},
                               {"Name", Carried},
                               {"Cash", 1},
                               {"Sundries", 0},
                               {"Comming", 1500},
                               {"Export", 0},
                               {"Count", 0},
                               {"Price", 0},
                               {"TheDate", stored(Day)}}),
             QString());

    QCOMPARE(fx.gridRow(1), (QStringList{listed(Day), Carried, "1500", box["ID"].toString()}));
    QCOMPARE(fx.grid()->Row(), 1);
    QVERIFY(fx.flashShown());
    QVERIFY(w->txtBalance->text().isEmpty());
    QCOMPARE(w->dtpDateBox->Value(), Day);
}

void TestFrmFormatSave::openingCashBoxIsCarriedIntoTheJournal()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat(frmFormat::BoxTab);
    w->dtpDateBox->setValue(Day);
    fx.type(w->txtBalance, "1500");
    fx.click(w->cmdSaveBox);

    // The journal window is taken into the fixture, so the day helpers drive it.
    fx.w = core::windowOf<journal::frmDay>(QStringLiteral("frmDay"));
    // On the day after, 1500 is the carried balance, and it shows in column 11 of row 1.
    fx.chooseDay(Day.addDays(1));
    QCOMPARE(fx.w->CarriedBoxBalance, 1500.0);
    QCOMPARE(fx.w->msfView->TextMatrix(1, 11), QStringLiteral("1500"));
    // On its own day the opening row is carried in, not listed.
    fx.chooseDay(Day);
    // On the row's own day, nothing is carried.
    QCOMPARE(fx.w->CarriedBoxBalance, 0.0);
    QCOMPARE(fx.w->msfView->Rows(), 3);
}

void TestFrmFormatSave::debtChecks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("owedTo");
    QTest::addColumn<QString>("owedBy"); // written as code does, into the closed box
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // The save and the correction buttons run the same three checks, so each case appears once for
    // each button.
    for (const char* button : {"cmdSaveMadeen", "cmdUpdateDebt"}) {
        // The button name prefixes the row tag, keeping the six row names distinct.
        const QByteArray tag(button);
        // No name: `MissingData`, and focus moves to the name list.
        QTest::newRow(tag + " no name") << button << ""
                                        << "5"
                                        << "" << MissingData << "dbcName";
        // No amount: `MissingData`, and focus moves to the owed-to box.
        QTest::newRow(tag + " no amount") << button << Ali << ""
                                          << "" << MissingData << "txtComming";
        // Both amounts filled: `BothAmounts`, shown as a titled critical error rather than by
        // moving focus.
        QTest::newRow(tag + " both amounts") << button << Ali << "5"
                                             << "3" << BothAmounts << "";
    }
}

void TestFrmFormatSave::debtChecks()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, owedTo);
    QFETCH(QString, owedBy);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    fx.type(w->dbcName, name);
    fx.type(w->txtComming, owedTo);
    // The owed-by box is closed on the owed-to side, so it is set directly instead of typed into.
    w->txtExport->setText(owedBy);
    fx.click(button);

    // No row is written, and exactly one message is shown; for the correction button the field
    // checks are met even with an empty listing.
    QCOMPARE(fx.mainCount(), 0);
    QCOMPARE(fx.shown().size(), 1);
    QCOMPARE(fx.shown().at(0).prompt, message);
    if (focus.isEmpty()) {
        QCOMPARE(fx.shown().at(0).title, QStringLiteral("خطأ"));
        // Masking the style with 0x70 keeps the VB message-box icon bits, which must equal
        // `vbCritical`.
        QCOMPARE(fx.shown().at(0).style & 0x70, int(platform::vbCritical));
    } else {
        QCOMPARE(QApplication::focusWidget(), fx.control<QWidget>(focus));
    }
    QVERIFY(!fx.flashShown());
}

void TestFrmFormatSave::countOutsideSixteenBitsWritesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("save") << "cmdSaveGoods";
    QTest::newRow("correction") << "cmdUpdateGoods";
}

void TestFrmFormatSave::countOutsideSixteenBitsWritesNothing()
{
    QFETCH(QString, button);
    FormatFixture fx;
    fx.insert(openingStock(Tea, 3, 1));
    frmFormat* w = fx.openFormat(frmFormat::GoodsTab);
    fx.clickCell(1);
    // 40000 lies beyond 32767, the largest signed 16-bit value.
    w->txtCount->setText(QStringLiteral("40000"));
    fx.click(button);

    // The message comes before any question, and the stored row is as it was.
    QCOMPARE(fx.shown().size(), 1);
    QVERIFY(fx.shown().at(0).prompt.contains(QStringLiteral("32767")));
    QCOMPARE(fx.rowsOf("LastGoods").size(), 1);
    QCOMPARE(fx.rowsOf("LastGoods").at(0)["Count"].toInt(), 3);
    // The refused count stays in the box for the user to change.
    QCOMPARE(w->txtCount->text(), QStringLiteral("40000"));
}

void TestFrmFormatSave::failedWriteKeepsTheFields()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    // This SQLite trigger aborts every insert into Main with the given text, so the save's write
    // fails.
    core::DB->execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON Main BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    fx.type(w->dbcName, Ali);
    fx.type(w->txtComming, "60");
    fx.click(w->cmdSaveMadeen);

    QCOMPARE(fx.shown().size(), 1);
    // The database's own error text reaches the user in a critical message, no flash follows, and
    // the typed name and amount stay.
    QVERIFY(fx.shown().at(0).prompt.contains(QStringLiteral("the disk is full")));
    QCOMPARE(fx.shown().at(0).style & 0x70, int(platform::vbCritical));
    QVERIFY(!fx.flashShown());
    QCOMPARE(w->dbcName->Text(), Ali);
    QCOMPARE(w->txtComming->text(), QStringLiteral("60"));
}

// ---- Corrections and deletions ----

void TestFrmFormatSave::correctionRewritesTheLoadedRow_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("lastCase");
    QTest::newRow("debt") << int(frmFormat::DebtsTab) << "txtComming"
                          << "cmdUpdateDebt"
                          << "Comming"
                          << "LastDebt";
    QTest::newRow("stock") << int(frmFormat::GoodsTab) << "txtCount"
                           << "cmdUpdateGoods"
                           << "Count"
                           << "LastGoods";
    QTest::newRow("cash box") << int(frmFormat::BoxTab) << "txtBalance"
                              << "cmdUpdateBox"
                              << "Comming"
                              << "LastBox";
}

void TestFrmFormatSave::correctionRewritesTheLoadedRow()
{
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QString, button);
    QFETCH(QString, column);
    QFETCH(QString, lastCase);

    FormatFixture fx;
    // Enough rows for the grid to scroll.
    for (int n = 0; n < 40; ++n)
        fx.insert(openingRow(tab, n));
    fx.openFormat(tab);
    const int row = 30;
    fx.clickCell(row);
    const int topRow = fx.grid()->TopRow();
    QVERIFY(topRow > 1);
    const QString id = fx.grid()->TextMatrix(row, fx.grid()->Cols() - 1);
    const QList<QVariantMap> before = fx.mainRows();

    QLineEdit* edited = fx.box(box);
    edited->clear();
    fx.type(edited, "77");
    // Yes is queued for the confirmation question, which is the only message expected.
    queueAnswer(platform::vbYes);
    fx.click(button);

    QCOMPARE(fx.shown().size(), 1);
    QCOMPARE(fx.shown().at(0).prompt, QStringLiteral("هل تريد بالتأكيد تعديل البيانات الحالية ؟ "));
    const QList<QVariantMap> after = fx.mainRows();
    QCOMPARE(after.size(), before.size());
    // Every row but the loaded one must be unchanged; the loaded row gets 77 in the edited column
    // and keeps its `LastCase`, `Notes` and `Cash`.
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after.at(i)["ID"].toString() != id) {
            QCOMPARE(after.at(i), before.at(i));
            continue;
        }
        QCOMPARE(after.at(i)[column].toDouble(), 77.0);
        QCOMPARE(after.at(i)["LastCase"].toString(), lastCase);
        QCOMPARE(after.at(i)["Notes"], before.at(i)["Notes"]);
        QCOMPARE(after.at(i)["Cash"], before.at(i)["Cash"]);
    }
    // After relisting, the same row is selected and the scroll position is kept.
    QCOMPARE(fx.grid()->Row(), row);
    QCOMPARE(fx.grid()->TopRow(), topRow);
    QCOMPARE(fx.grid()->TextMatrix(row, fx.grid()->Cols() - 1), id);
    QVERIFY(fx.flashShown());
    // After the correction, the edited box is empty.
    QVERIFY(edited->text().isEmpty());
}

void TestFrmFormatSave::correctionOnlyActsOnTheLoadedRow()
{
    FormatFixture fx;
    fx.insert(openingDebt(Ali, 10, 0));
    fx.insert(openingDebt(Tea, 20, 0));
    frmFormat* w = fx.openFormat();
    fx.clickCell(2);
    // Another page and back: the fields still hold the second row, the first row is current.
    fx.chooseTab(frmFormat::BoxTab);
    fx.chooseTab(frmFormat::DebtsTab);
    // Returning to the page reselects row 1 while the fields still hold row 2, so the current row
    // and the loaded one differ.
    QCOMPARE(fx.grid()->Row(), 1);
    QCOMPARE(w->dbcName->Text(), Tea);
    const QList<QVariantMap> before = fx.mainRows();
    fx.click(w->cmdUpdateDebt);

    // It asks for the row to be selected again, and the fields keep the second row.
    QCOMPARE(fx.shown().size(), 1);
    QVERIFY(fx.shown().at(0).prompt.contains(QStringLiteral("اختر الصف المطلوب في الجدول مرة أخرى")));
    // Neither the stored rows nor the fields are touched.
    QCOMPARE(fx.mainRows(), before);
    QCOMPARE(w->dbcName->Text(), Tea);

    // An empty listing has no row to speak of: nothing is said.
    fx.chooseTab(frmFormat::BoxTab);
    fx.click(w->cmdUpdateBox);
    fx.click(w->cmdDeleteBox);
    // The count stays at the one earlier message.
    QCOMPARE(fx.shown().size(), 1);
}

void TestFrmFormatSave::answeringNoChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("correction") << "cmdUpdateGoods";
    QTest::newRow("delete") << "cmdDeleteGoods";
}

void TestFrmFormatSave::answeringNoChangesNothing()
{
    QFETCH(QString, button);
    FormatFixture fx;
    fx.insert(openingStock(Tea, 3, 1));
    fx.insert(openingStock(Ali, 5, 1));
    frmFormat* w = fx.openFormat(frmFormat::GoodsTab);
    fx.clickCell(2);
    // The text is appended to the loaded 5, so the box holds "59".
    fx.type(w->txtCount, "9");
    const QList<QVariantMap> before = fx.mainRows();
    // No is queued for the confirmation, after which nothing may change: rows, listing, selection,
    // fields, and no flash.
    queueAnswer(platform::vbNo);
    fx.click(button);

    QCOMPARE(fx.shown().size(), 1);
    QCOMPARE(fx.mainRows(), before);
    QCOMPARE(fx.grid()->Rows(), 3);
    QCOMPARE(fx.grid()->Row(), 2);
    QCOMPARE(w->txtCount->text(), QStringLiteral("59"));
    QVERIFY(!fx.flashShown());
}

void TestFrmFormatSave::deleteSelectsTheRowAbove_data()
{
    QTest::addColumn<int>("row");
    // Deleting row 2 selects row 1; deleting row 1 leaves the caption row, 0, selected.
    QTest::newRow("second row") << 2;
    QTest::newRow("first row: the caption row") << 1;
}

void TestFrmFormatSave::deleteSelectsTheRowAbove()
{
    QFETCH(int, row);
    FormatFixture fx;
    for (int n = 0; n < 3; ++n)
        fx.insert(openingRow(frmFormat::DebtsTab, n));
    frmFormat* w = fx.openFormat();
    fx.clickCell(row);
    const QString id = fx.grid()->TextMatrix(row, fx.grid()->Cols() - 1);
    queueAnswer(platform::vbYes);
    fx.click(w->cmdDeleteDebt);

    QCOMPARE(fx.shown().at(0).prompt, QStringLiteral("هل تريد بالتأكيد حذف البيانات الحالية ؟ "));
    QCOMPARE(fx.mainCount(), 2);
    for (const QVariantMap& left : fx.mainRows())
        QVERIFY(left["ID"].toString() != id);
    // The caption row plus the two rows left gives 3.
    QCOMPARE(fx.grid()->Rows(), 3);
    QCOMPARE(fx.grid()->Row(), row - 1);
    QVERIFY(fx.flashShown());
    // The fields keep what was loaded.
    QCOMPARE(w->dbcName->Text(), Ali + QString::number(row - 1));
}

void TestFrmFormatSave::rowGoneMeanwhileShowsNoFlash()
{
    FormatFixture fx;
    fx.insert(openingDebt(Ali, 10, 0));
    const qint64 gone = fx.insert(openingDebt(Tea, 20, 0));
    frmFormat* w = fx.openFormat();
    fx.clickCell(2);
    fx.type(w->txtComming, "5");
    // The loaded row is removed behind the window's back before the correction is confirmed.
    core::DB->execute(QStringLiteral("DELETE FROM Main WHERE ID = ?"), {gone});
    queueAnswer(platform::vbYes);
    fx.click(w->cmdUpdateDebt);

    QCOMPARE(fx.shown().size(), 1);
    QVERIFY(!fx.flashShown());
    // The listing is redone and shows only the caption row and the remaining row.
    QCOMPARE(fx.grid()->Rows(), 2);
    // Nothing was written, so nothing typed is lost.
    QCOMPARE(w->txtComming->text(), QStringLiteral("205"));
    QCOMPARE(w->dbcName->Text(), Tea);
}

SURBELAN_TEST_MAIN(TestFrmFormatSave)
#include "TestFrmFormatSave.moc"
