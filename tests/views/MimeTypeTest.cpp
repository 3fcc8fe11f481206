// Cleavora's file type as the desktop sees it: a shared-mime-info database built as an installed
// system has it (see BuildMimeDatabase.cmake), read by the lookup Qt's file dialogs use.

#include "RebaseReleases.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

class MimeTypeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The built database is the only one on the data path.
        QVERIFY(QMimeDatabase().mimeTypeForName(QStringLiteral("text/x-rebase")).isValid());
    }

    void namesAndContentsGiveTheType() {
        const QByteArray header =
            "CC   \r\nCC   REBASE version 303                    bairoch.303\r\n"
            "CC   \r\n";
        const QByteArray gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
        struct Case {
            const char* name;
            QByteArray contents;
            const char* type;
        };
        const Case cases[] = {
            {"bairoch.303", header, "text/x-rebase"},
            {"bairochc.003", "CC   \nCC   REBASE version 003\n", "text/x-rebase"},
            // By name alone, whatever the file holds.
            {"bairoch.310", "just a note\n", "text/x-rebase"},
            {"enzymes.bairoch", "ID   EcoRI\n", "text/x-rebase"},
            // By its first lines, under any name.
            {"release", header, "text/x-rebase"},
            {"download.dat", "CC\nCC   REBASE version 8\n", "text/x-rebase"},
            // Neither.
            {"notes", "just a note\nCC   REBASE version 303\n", "text/plain"},
            {"bairoch.303.gz", gzip, "application/gzip"},
        };
        QTemporaryDir folder;
        const QMimeDatabase database;
        for (const Case& c : cases) {
            const QString path = QDir(folder.path()).filePath(QString::fromUtf8(c.name));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
            file.close();
            QCOMPARE(database.mimeTypeForFile(path).name() + " for " + c.name,
                     QString::fromUtf8(c.type) + " for " + c.name);
        }
        QVERIFY(database.mimeTypeForName(QStringLiteral("text/x-rebase"))
                    .inherits(QStringLiteral("text/plain")));
    }

    void aRealReleaseHasTheType() {
        const std::filesystem::path path = cleavora::testing::rebaseRelease("bairoch.303");
        CLEAVORA_QTEST_NEEDS_RELEASE(path);
        const QString release = QString::fromStdString(path.string());
        const QMimeDatabase database;
        QCOMPARE(database.mimeTypeForFile(release).name(), QStringLiteral("text/x-rebase"));
        QFile file(release);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(database.mimeTypeForData(&file).name(), QStringLiteral("text/x-rebase"));
    }
};

QTEST_GUILESS_MAIN(MimeTypeTest)
#include "MimeTypeTest.moc"
