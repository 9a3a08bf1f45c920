/*
 * Tests GetSetting and SaveSetting against one .conf file per application name under
 * XDG_CONFIG_HOME. A missing key gives the default passed, or an empty QString when none is
 * passed. A saved value reads back even when it is empty, and the same key under another
 * application or section stays separate. After every write, whether the file is new, replaced, or
 * had its permissions loosened, only its owner can read and write it. initTestCase must run first:
 * it fixes the configuration folder and removes both applications' folders, so no keys remain from
 * an earlier run.
 */
#include "Settings.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace platform;

namespace
{

// Returns the file's inode number, or 0 when stat fails; a changed inode shows that a write
// replaced the file instead of changing it in place.
ino_t inodeOf(const QString& file)
{
    struct stat info {
    };
    return stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir m_fallback;
    // The configuration folder actually in use, read back after initTestCase may have set it, so
    // every path to a .conf file follows it.
    QString m_configHome;

private slots:
    void initTestCase()
    {
        // CTest gives each test its own configuration folder; run by hand, use a temporary one.
        if (!qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_fallback.path()));
        m_configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
        QDir(m_configHome + "/Surbelan6").removeRecursively();
        QDir(m_configHome + "/Vantrel").removeRecursively();
    }

    void missingKeyGivesTheDefault()
    {
        QCOMPARE(GetSetting("Surbelan6", "System", "nothing", "fallback"), QStringLiteral("fallback"));
        QCOMPARE(GetSetting("Surbelan6", "System", "nothing"), QString());
    }

    void savedValueReadsBackFromTheProgramsFile()
    {
        const QString scrambled = QStringLiteral("37636 38416 39204 ");
        SaveSetting("Surbelan6", "System", "3VEzeded", scrambled);
        QCOMPARE(GetSetting("Surbelan6", "System", "3VEzeded", "x"), scrambled);

        // The value must land in <config home>/<application>/<application>.conf, with the section
        // as an INI group header and the key written as name=value.
        QFile file(m_configHome + "/Surbelan6/Surbelan6.conf");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString content = QString::fromUtf8(file.readAll());
        QVERIFY(content.contains("[System]"));
        QVERIFY(content.contains("3VEzeded="));
        QVERIFY(content.contains(scrambled));
    }

    void emptyValueIsKeptAndIsNotTheDefault()
    {
        // Removing the password writes "": the key stays and reads back as "".
        SaveSetting("Surbelan6", "System", "3VEzeded", "158404 ");
        SaveSetting("Surbelan6", "System", "3VEzeded", "");
        QCOMPARE(GetSetting("Surbelan6", "System", "3VEzeded", "default"), QString(""));
    }

    void arabicTextAndSeparateApplications()
    {
        SaveSetting("Surbelan6", "Header", "Right1", QStringLiteral("محل الأمانة"));
        SaveSetting("Vantrel", "Header", "Right1", QStringLiteral("other"));
        QCOMPARE(GetSetting("Surbelan6", "Header", "Right1"), QStringLiteral("محل الأمانة"));
        QCOMPARE(GetSetting("Vantrel", "Header", "Right1"), QStringLiteral("other"));
        // The same key saved under the Header section is not found under System, so the default
        // comes back.
        QCOMPARE(GetSetting("Surbelan6", "System", "Right1", "none"), QStringLiteral("none"));
        QVERIFY(QFile::exists(m_configHome + "/Vantrel/Vantrel.conf"));
    }

    // The file holds the password hash and the data file's key.
    void fileIsReadableByItsOwnerOnly()
    {
        // The mask also takes in ExeOwner, so an execute bit for the owner would show up as a
        // mismatch too, not only group or other bits.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
        const QString file = m_configHome + "/Surbelan6/Surbelan6.conf";
        const auto permissions = [&] {
            return QFile::permissions(file) & (others | QFile::ExeOwner | ownerOnly);
        };

        // Made new, in a folder that is not there yet.
        QDir(m_configHome + "/Surbelan6").removeRecursively();
        SaveSetting("Surbelan6", "System", "3VEzeded", "pbkdf2-sha256$1$c2FsdA==$aGFzaA==");
        QCOMPARE(permissions(), ownerOnly);

        // Rewritten: QSettings puts a new file in the old one's place.
        const ino_t before = inodeOf(file);
        SaveSetting("Surbelan6", "Data", "Key", "another key");
        QCOMPARE(GetSetting("Surbelan6", "Data", "Key"), QStringLiteral("another key"));
        // A new inode means the file was replaced; the permission check that follows shows
        // owner-only access is set on the new file as well.
        QVERIFY(inodeOf(file) != before);
        QCOMPARE(permissions(), ownerOnly);

        // Left readable by everyone by an older build: mended at the next write.
        QVERIFY(QFile::setPermissions(file, ownerOnly | QFile::ReadGroup | QFile::ReadOther));
        SaveSetting("Surbelan6", "System", "3VEzeded", "");
        QCOMPARE(permissions(), ownerOnly);
        QCOMPARE(GetSetting("Surbelan6", "Data", "Key"), QStringLiteral("another key"));
    }
};

SURBELAN_TEST_MAIN(TestSettings)
#include "TestSettings.moc"
