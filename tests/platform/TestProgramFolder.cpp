/*
 * Tests that withTrailingSeparator appends a forward slash only to a non-empty path that does not
 * already end in a separator. A trailing backslash counts as one. Also tests that programFolder
 * returns the executable's folder plus a slash until setProgramFolder names another folder, and
 * that an empty QString undoes that.
 */
#include "ProgramFolder.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QtTest>

using namespace platform;

class TestProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs an input with its expected result; the empty and root rows show that nothing
    // is added when there is no name to end, or when a separator already ends the path.
    void trailingSeparator_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("root") << "/"
                              << "/";
        QTest::newRow("no separator") << "/opt/surbelan"
                                      << "/opt/surbelan/";
        QTest::newRow("already has one") << "/opt/surbelan/"
                                         << "/opt/surbelan/";
        QTest::newRow("backslash kept") << "C:\\Surbelan\\"
                                        << "C:\\Surbelan\\";
        QTest::newRow("relative") << "data"
                                  << "data/";
        QTest::newRow("arabic name") << "/home/محل"
                                     << "/home/محل/";
    }
    void trailingSeparator()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(withTrailingSeparator(folder), expected);
    }

    // The first comparison runs before any override, so it sees the executable's folder; both
    // spellings of the override give the same slashed result, and the empty QString at the end
    // clears it.
    void programFolderIsTheExecutablesUnlessSet()
    {
        const QString own = QCoreApplication::applicationDirPath() + "/";
        QCOMPARE(programFolder(), own);

        setProgramFolder("/tmp/fixture");
        QCOMPARE(programFolder(), QStringLiteral("/tmp/fixture/"));
        setProgramFolder("/tmp/fixture/");
        QCOMPARE(programFolder(), QStringLiteral("/tmp/fixture/"));

        setProgramFolder(QString());
        QCOMPARE(programFolder(), own);
    }
};

SURBELAN_TEST_MAIN(TestProgramFolder)
#include "TestProgramFolder.moc"
