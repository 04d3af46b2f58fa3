/*
 * Creates and checks salted password records. ZaznamHesla draws a new salt, derives a key with
 * odvod and writes rounds, salt and key as text. HesloOdpovida parses such a record with rozeber,
 * derives the key again from the entered password with the stored salt and rounds, and compares
 * the two with stejne.
 */
#include "store/Hesla.h"

#include <QByteArray>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString Predpona = QStringLiteral("PBKDF2-SHA256$");
constexpr int DelkaSoli = 16;
constexpr int DelkaKlice = 32;  // one block of SHA-256

// PBKDF2 (RFC 8018) with HMAC-SHA256 for a key of one block.
QByteArray odvod(const QString& heslo, const QByteArray& sul, int opakovani)
{
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, heslo.toUtf8());
    hmac.addData(sul);
    // The number of the block, 1, as four big-endian bytes; the length is given because the
    // literal holds zero bytes.
    hmac.addData(QByteArray("\0\0\0\1", 4));
    QByteArray u = hmac.result();
    QByteArray klic = u;
    for (int i = 1; i < opakovani; ++i) {
        // reset keeps the key, so each round only feeds in the previous result.
        hmac.reset();
        hmac.addData(u);
        u = hmac.result();
        for (int j = 0; j < DelkaKlice; ++j)
            klic[j] = static_cast<char>(klic[j] ^ u[j]);
    }
    return klic;
}

bool stejne(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the whole length, so the time does not show where the first
    // one lies.
    unsigned char rozdil = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        rozdil |= static_cast<unsigned char>(a[i] ^ b[i]);
    return rozdil == 0;
}

// The parts of a digest record; ok false when it cannot be read.
struct TRozbor {
    bool ok = false;
    int opakovani = 0;
    QByteArray sul, klic;
};

TRozbor rozeber(const QString& zaznam)
{
    TRozbor r;
    const QStringList casti = zaznam.mid(Predpona.size()).split(QLatin1Char('$'));
    bool ok = JeZaznamHesla(zaznam) && casti.size() == 3;
    r.opakovani = ok ? casti[0].toInt(&ok) : 0;
    const auto b64 = QByteArray::AbortOnBase64DecodingErrors;
    const auto sul = QByteArray::fromBase64Encoding(casti.value(1).toLatin1(), b64);
    const auto klic = QByteArray::fromBase64Encoding(casti.value(2).toLatin1(), b64);
    // The cap on rounds keeps a damaged count from tying up the program.
    r.ok = ok && r.opakovani > 0 && r.opakovani <= 10000000 && sul && !sul.decoded.isEmpty() && klic &&
           klic.decoded.size() == DelkaKlice;
    if (r.ok) {
        r.sul = sul.decoded;
        r.klic = klic.decoded;
    }
    return r;
}

}  // namespace

QString ZaznamHesla(const QString& heslo, int opakovani)
{
    QByteArray sul(DelkaSoli, '\0');
    // Filled as 32-bit words, 16 / 4 = 4 of them, so DelkaSoli must stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sul.data()), DelkaSoli / 4);
    return Predpona + QString::number(opakovani) + QLatin1Char('$') + QString::fromLatin1(sul.toBase64()) +
           QLatin1Char('$') + QString::fromLatin1(odvod(heslo, sul, opakovani).toBase64());
}

bool JeZaznamHesla(const QString& zaznam)
{
    return zaznam.startsWith(Predpona);
}

bool ZaznamHeslaCitelny(const QString& zaznam)
{
    return rozeber(zaznam).ok;
}

bool HesloOdpovida(const QString& zaznam, const QString& heslo, bool* poskozeny)
{
    const TRozbor r = rozeber(zaznam);
    if (poskozeny)
        *poskozeny = !r.ok;
    return r.ok && stejne(odvod(heslo, r.sul, r.opakovani), r.klic);
}
