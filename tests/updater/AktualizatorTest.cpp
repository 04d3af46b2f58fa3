// The program updater in temporary folders: a checked file replaces the program and keeps the
// old one; a wrong or missing hash replaces nothing.
#include "updater/Aktualizator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The tests lay out a data folder with an installed program and a downloaded one, run
// zupdate::Nahrad on them and compare the files left behind. Each test writes the hash file
// itself, because that file decides whether the program is replaced.
void upZapis(const QString& p, const QByteArray& b)
{
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// The marker text lets a comparison tell a file that cannot be opened from an empty one.
QByteArray upCti(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class AktualizatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        data = dir.path();
        aktual = data + QStringLiteral("/Aktual");
        QDir().mkpath(aktual);
        QDir().mkpath(data + QStringLiteral("/bin"));
        program = data + QStringLiteral("/bin/zondal");
        upZapis(program, "old program");
        upZapis(aktual + QStringLiteral("/zondal9.exe"), novy);
    }
    // Writes the hex digest, two spaces and the file name, as sha256sum does. Content other than
    // novy gives a well-formed line that does not match the download.
    void hash(const QByteArray& obsah)
    {
        upZapis(aktual + QStringLiteral("/zondal9.sha256"),
                QCryptographicHash::hash(obsah, QCryptographicHash::Sha256).toHex() + "  zondal9.exe\n");
    }
    QTemporaryDir dir;
    QString data, aktual, program;
    const QByteArray novy = "new program 9.2.2.0";
};

}  // namespace

TEST_F(AktualizatorTest, CheckedFileReplacesTheProgramAndKeepsTheOld)
{
    hash(novy);
    upZapis(aktual + QStringLiteral("/aktualizace.vsl"), "vsl");
    const zupdate::Vysledek v = zupdate::Nahrad(data, aktual, program);
    ASSERT_TRUE(v.Ok) << v.Zprava.toStdString();
    EXPECT_EQ(upCti(program), novy);
    EXPECT_EQ(upCti(program + QStringLiteral(".old")), QByteArray("old program"));
    // The new file was written as plain data, so the replacement must make it executable.
    EXPECT_TRUE(QFile::permissions(program) & QFileDevice::ExeOwner);
    // The accompanying file is also carried from Aktual to the data folder.
    EXPECT_EQ(upCti(data + QStringLiteral("/aktualizace.vsl")), QByteArray("vsl"));
    EXPECT_FALSE(QFile::exists(program + QStringLiteral(".new")));
}

TEST_F(AktualizatorTest, WrongOrMissingHashReplacesNothing)
{
    // Both rounds share one folder, so the hash file is removed first each time; the second round
    // relies on the first having changed nothing.
    for (const bool chybi : {false, true}) {
        SCOPED_TRACE(chybi ? "missing" : "wrong");
        QFile::remove(aktual + QStringLiteral("/zondal9.sha256"));
        if (!chybi)
            hash("something else");
        const zupdate::Vysledek v = zupdate::Nahrad(data, aktual, program);
        EXPECT_FALSE(v.Ok);
        EXPECT_EQ(upCti(program), QByteArray("old program"));
        // No .old file means the refusal came before the program was set aside.
        EXPECT_FALSE(QFile::exists(program + QStringLiteral(".old")));
        EXPECT_TRUE(QFile::exists(aktual + QStringLiteral("/zondal9.exe")));
    }
}
