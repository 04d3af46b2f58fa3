#include "ui/teams/Hriste.h"

#include "store/Lookups.h"
#include "store/DataVse.h"
#include "platform/text/Text.h"
#include "store/Session.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {
// The label's clean picture and the key of the drawing made on it last.
constexpr const char* ZakladHriste = "hristeZaklad";
constexpr const char* KresbaHriste = "hristeKresba";
// Rounding as the pitch always did: halves to even.
int zaokrouhli(double v) { return int(std::nearbyint(v)); }
}  // namespace

QPoint BodPozice(int w, int h, int x, int y, bool domaci)
{
    const int px = zaokrouhli(double(w) / 256 * x);
    const int py = zaokrouhli(double(h) / 256 * y);
    return domaci ? QPoint(px - 1, py - 1) : QPoint(w - px - 1, h - py - 1);
}

int NaStupnici(int pixel, int size)
{
    if (size <= 0)
        return 0;
    return std::clamp(zaokrouhli(double(pixel) * 256 / size), 0, 255);
}

void THriste::SmazPozice() { Pozice_.clear(); }

TPoziceHrace* THriste::VratPozici(int KodHrace)
{
    for (TPoziceHrace& p : Pozice_)
        if (p.KodHrace == KodHrace)
            return &p;
    return nullptr;
}

void THriste::PridejPozici(int KodHrace, int VSest, int x, int y)
{
    if (x == 0 && y < 5)
        return;
    if (TPoziceHrace* p = VratPozici(KodHrace)) {
        p->x = x;
        p->y = y;
        return;
    }
    Pozice_.push_back({KodHrace, VSest, x, y});
}

bool THriste::SmazPoziciHrace(int KodHrace)
{
    TPoziceHrace* p = VratPozici(KodHrace);
    if (!p)
        return false;
    *p = {-1, p->VSestave, 0, 0};
    return true;
}

void THriste::NovaPozice(const QSize& obrazek, int x, int y, int VSest, int KodHrace)
{
    PridejPozici(KodHrace, VSest, NaStupnici(x, obrazek.width()), NaStupnici(y, obrazek.height()));
}

void THriste::NovaPozice(const QLabel* Kam, int x, int y, int VSest, int KodHrace)
{
    const QPixmap p = Kam ? Kam->pixmap() : QPixmap();
    NovaPozice(p.size(), x, y, VSest, KodHrace);
}

QString THriste::ObrazekSportu(int sport)
{
    // The sport's name must be one plain file-name component: a separator or ".." gives none.
    QString nazev = SportName(Ses(), sport);
    static const QString zakazane = QStringLiteral("/\\:*?\"<>|");
    for (QChar c : nazev)
        if (zakazane.contains(c))
            return QString();
    if (nazev.isEmpty() || nazev == QLatin1String(".") || nazev.contains(QLatin1String("..")))
        return QString();
    const QString soubor = nazev + QStringLiteral(".bmp");
    const QString nalezeny = ztext::findFileCaseInsensitive(Ses().Folders.Pictures, soubor);
    return nalezeny.isEmpty() ? ztext::joinPath(Ses().Folders.Pictures, soubor) : nalezeny;
}

QString THriste::Popis(const TPoziceHrace& p)
{
    QString text = !p.Popisek.isEmpty() ? p.Popisek
                   : Ses().Data                ? Ses().Data->VratHrace(p.KodHrace, false)
                                         : QString::number(p.KodHrace);
    if (p.VSestave >= 2)
        text += QStringLiteral("(%1)").arg(p.VSestave);
    return text;
}

void THriste::ZobrazPozice(QLabel* Kam, bool Domaci, int sport)
{
    if (!Kam)
        return;
    QPixmap obr;
    const QString soubor = ObrazekSportu(sport);
    if (soubor.isEmpty() || !obr.load(soubor)) {
        // The former picture stays; when it is our own last drawing, its clean picture, so that
        // names do not pile up on redraws.
        const QVariant zaklad = Kam->property(ZakladHriste);
        obr = zaklad.isValid() && Kam->pixmap().cacheKey() == Kam->property(KresbaHriste).toLongLong()
                  ? zaklad.value<QPixmap>()
                  : Kam->pixmap();
    }
    if (obr.isNull())
        return;
    Kam->setProperty(ZakladHriste, obr);
    const bool bily = SportWhiteText(Ses(), sport);
    QPainter p(&obr);
    const QFontMetrics fm(p.font());
    const int w = obr.width(), h = obr.height();
    for (const TPoziceHrace& poz : Pozice_) {
        if ((poz.x == 0 && poz.y == 0) || poz.KodHrace < 0)
            continue;
        const QString text = Popis(poz);
        const QPoint bod = BodPozice(w, h, poz.x, poz.y, Domaci);
        const int left = bod.x() - fm.horizontalAdvance(text) / 2;
        const int top = bod.y() - fm.height() / 2;
        const QPoint zaklad(left, top + fm.ascent());
        p.setPen(bily ? Qt::black : Qt::white);
        for (const QPoint d : {QPoint(-1, -1), QPoint(1, 1), QPoint(-1, 1), QPoint(1, -1)})
            p.drawText(zaklad + d, text);
        p.setPen(bily ? Qt::white : Qt::black);
        p.drawText(zaklad, text);
    }
    p.end();
    Kam->setPixmap(obr);
    Kam->setProperty(KresbaHriste, Kam->pixmap().cacheKey());
}
